// The program's icon, pixel by pixel where its design fixes the pixels.
#include <QImage>
#include <QRect>
#include <QString>
#include <QTest>

// The icon's pixels, compiled in as the program compiles them.
#include "huebox.xpm"

namespace {

const QRgb Magenta = qRgb(255, 0, 255);
const QRgb Cyan = qRgb(0, 255, 255);
const QRgb Yellow = qRgb(255, 255, 0);
const QRgb Black = qRgb(0, 0, 0);
const QRgb DarkCyan = qRgb(0, 128, 128);
const QRgb Blue = qRgb(0, 0, 255);

// Columns and rows, both inclusive.
QRect Span(int left, int right, int top, int bottom)
{
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace

class IconTest : public QObject
{
    Q_OBJECT

    QImage icon;

  private slots:
    void initTestCase()
    {
        icon = QImage(huebox_icon);
        QVERIFY(!icon.isNull());
    }

    void isThirtyTwoSquareOpaqueAndSixteenColour()
    {
        QCOMPARE(icon.size(), QSize(32, 32));
        const QList<QRgb> palette16 = {
            qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
            qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
            qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
            qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const QRgb pixel = icon.pixel(x, y);
                QCOMPARE(qAlpha(pixel), 255);
                QVERIFY2(palette16.contains(pixel), qPrintable(QString("%1,%2").arg(x).arg(y)));
            }
    }

    void solidAreas_data()
    {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QRgb>("colour");
        QTest::newRow("magenta block") << Span(0, 7, 0, 7) << Magenta;
        QTest::newRow("cyan block") << Span(8, 15, 0, 7) << Cyan;
        QTest::newRow("yellow block") << Span(16, 23, 0, 7) << Yellow;
        QTest::newRow("black block") << Span(24, 31, 0, 7) << Black;
        QTest::newRow("above the triangle") << Span(0, 31, 8, 10) << DarkCyan;
        QTest::newRow("between triangle and text") << Span(0, 31, 17, 18) << DarkCyan;
        QTest::newRow("below the text") << Span(0, 31, 29, 31) << DarkCyan;
        QTest::newRow("left of the text") << Span(0, 0, 19, 28) << DarkCyan;
        QTest::newRow("right of the text") << Span(31, 31, 19, 28) << DarkCyan;
        QTest::newRow("above the e") << Span(9, 13, 19, 21) << DarkCyan;
        QTest::newRow("between e and 7") << Span(14, 14, 19, 28) << DarkCyan;
        QTest::newRow("between 7 and f") << Span(21, 21, 19, 28) << DarkCyan;
        const int triangle[][2] = {{5, 26}, {7, 24}, {9, 22}, {11, 20}, {13, 18}, {15, 16}};
        for (int row = 0; row < 6; ++row) {
            const auto [left, right] = triangle[row];
            QTest::addRow("triangle row %d", 11 + row)
                << Span(left, right, 11 + row, 11 + row) << Blue;
            QTest::addRow("left of triangle row %d", 11 + row)
                << Span(0, left - 1, 11 + row, 11 + row) << DarkCyan;
            QTest::addRow("right of triangle row %d", 11 + row)
                << Span(right + 1, 31, 11 + row, 11 + row) << DarkCyan;
        }
    }

    void solidAreas()
    {
        QFETCH(QRect, area);
        QFETCH(QRgb, colour);
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                QVERIFY2(icon.pixel(x, y) == colour, qPrintable(QString("%1,%2").arg(x).arg(y)));
    }

    // "#e7f4": blue number sign, black digits, each within its own columns.
    void theTextStaysInsideItsGlyphSpans()
    {
        const struct
        {
            const char *glyph;
            QRect span;
            QRgb ink;
        } glyphs[] = {
            {"#", Span(1, 8, 19, 28), Blue},    {"e", Span(9, 13, 22, 28), Black},
            {"7", Span(15, 20, 19, 28), Black}, {"f", Span(22, 25, 19, 28), Black},
            {"4", Span(25, 30, 19, 28), Black},
        };
        for (int y = 19; y <= 28; ++y)
            for (int x = 0; x < 32; ++x) {
                const QRgb pixel = icon.pixel(x, y);
                if (pixel == DarkCyan)
                    continue;
                bool inAGlyph = false;
                for (const auto &g : glyphs)
                    inAGlyph = inAGlyph || (g.span.contains(x, y) && pixel == g.ink);
                QVERIFY2(inAGlyph, qPrintable(QString("stray pixel at %1,%2").arg(x).arg(y)));
            }
        for (const auto &g : glyphs) {
            int inked = 0;
            for (int y = g.span.top(); y <= g.span.bottom(); ++y)
                for (int x = g.span.left(); x <= g.span.right(); ++x)
                    inked += icon.pixel(x, y) == g.ink;
            QVERIFY2(inked >= 8, g.glyph);
        }
    }

    // Made at build time for the icon theme: each pixel
    // of the original becomes a square block, with no blending.
    void enlargementsRepeatWholePixels_data()
    {
        QTest::addColumn<int>("size");
        for (int size : {64, 128, 256})
            QTest::addRow("%d", size) << size;
    }

    void enlargementsRepeatWholePixels()
    {
        QFETCH(int, size);
        const QString iconDir = qEnvironmentVariable("HUEBOX_ICON_DIR");
        QVERIFY2(!iconDir.isEmpty(), "HUEBOX_ICON_DIR names the folder of the built icons");
        const QImage enlarged(QString("%1/%2.png").arg(iconDir).arg(size));
        QCOMPARE(enlarged.size(), QSize(size, size));
        const int factor = size / 32;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                QVERIFY2(enlarged.pixel(x, y) == icon.pixel(x / factor, y / factor),
                         qPrintable(QString("%1,%2").arg(x).arg(y)));
    }
};

QTEST_GUILESS_MAIN(IconTest)
#include "icon_test.moc"
