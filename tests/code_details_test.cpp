// What the colour code offers on demand, on the real window: the tooltip
// with its swatches, the context menu, dragging the colour out, and that
// none of it costs anything until asked for.
#include "code_details.h"
#include "code_label.h"
#include "colour_tip.h"
#include "main_window_fixture.h"
#include "printed_colour.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDrag>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

QString Code(Rgb8 c)
{
    return QColor(c.r, c.g, c.b).name();
}

} // namespace

class CodeDetailsTest : public QObject
{
    Q_OBJECT

    QLineEdit *field(int i) const
    {
        return form1->findChild<QLineEdit *>(QString("Edit%1").arg(i + 1));
    }
    CodeLabel *code() const { return form1->findChild<CodeLabel *>("Label5"); }
    ColourTip *tip() const { return form1->codeDetails()->tip(); }

    void type(int i, const QString &text)
    {
        field(i)->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(field(i), text);
    }
    void enterColour(const QStringList &cmyk)
    {
        for (int i = 0; i < 4; ++i)
            type(i, cmyk[i]);
    }

    // What the window system sends when the pointer rests on the code.
    void hover()
    {
        QHelpEvent event(QEvent::ToolTip, QPoint(5, 5), code()->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(code(), &event);
        QVERIFY(tip());
        QTRY_VERIFY(tip()->isVisible());
    }

    // Every pixel of a swatch, as the tooltip shows it, is its colour.
    static void expectSolidSwatch(Swatch *swatch, const QString &colour)
    {
        QVERIFY(swatch->isVisible());
        QVERIFY(swatch->width() >= 24 && swatch->height() >= 24);
        const QImage shown = swatch->window()->grab().toImage().copy(
            QRect(swatch->mapTo(swatch->window(), QPoint(0, 0)), swatch->size()));
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                QCOMPARE(shown.pixelColor(x, y).name(), colour);
    }

    QMenu *openMenu()
    {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                code()->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(code(), &event);
        QMenu *menu = nullptr;
        [&] { QTRY_VERIFY((menu = qobject_cast<QMenu *>(QApplication::activePopupWidget()))); }();
        return menu;
    }
    static QAction *entry(QMenu *menu, const QString &text)
    {
        for (QAction *action : menu->actions()) {
            if (action->text() == text)
                return action;
            if (action->menu())
                if (QAction *inner = entry(action->menu(), text))
                    return inner;
        }
        return nullptr;
    }
    void choose(const QString &text)
    {
        QMenu *menu = openMenu();
        QVERIFY(menu);
        QAction *action = entry(menu, text);
        QVERIFY2(action, qPrintable(text));
        QVERIFY(action->isEnabled());
        action->trigger();
        menu->close();
    }

  private slots:
    void init()
    {
        QApplication::clipboard()->clear();
        QVERIFY(OpenFreshMainWindow());
    }
    void cleanup() { CloseMainWindow(); }

    // First, while nothing in this process has asked for a printed colour.
    void typingLoadsNoPrintProfile()
    {
        enterColour({"20", "40", "60", "10"});
        QTest::keyClick(field(3), Qt::Key_Backspace);
        QTest::mouseClick(form1->findChild<QWidget *>("CheckBox1"), Qt::LeftButton);
        QVERIFY(!AnyPrintProfileLoaded());
        QVERIFY(!tip());
        hover();
        QVERIFY(AnyPrintProfileLoaded());
    }

    void tooltipShowsTheScreenAndThePrintedColour()
    {
        enterColour({"20", "40", "60", "10"});
        hover();
        const QString printed = Code(PrintedColour(PrintCondition::CoatedFogra39, {20, 40, 60, 10}));
        expectSolidSwatch(tip()->screenSwatch(), "#b88a5c");
        expectSolidSwatch(tip()->printedSwatch(), printed);
        QCOMPARE(tip()->text(), "#b88a5c on screen, rgb(184, 138, 92)\n"
                                "contrast 3.07:1 with white, 6.82:1 with black\n" +
                                    printed + " as printed on coated paper (FOGRA39)");
        // The window itself is as it was.
        QCOMPARE(code()->text(), QString("#b88a5c"));
    }

    void tooltipFollowsTheCodeWhileOpen()
    {
        enterColour({"20", "40", "60", "10"});
        hover();
        QTest::keyClick(field(3), Qt::Key_Backspace); // K is now "1"
        QCOMPARE(tip()->screenSwatch()->colour().name(), code()->text());
        expectSolidSwatch(tip()->printedSwatch(),
                          Code(PrintedColour(PrintCondition::CoatedFogra39, {20, 40, 60, 1})));
        QTest::keyClick(field(3), Qt::Key_Backspace); // K is empty
        QVERIFY(!tip()->screenSwatch()->isVisible());
        QCOMPARE(tip()->text(), QString("No colour yet: K is empty."));
        type(3, "100"); // every ink mix under full black shows #000000 ...
        const QString first = tip()->printedSwatch()->colour().name();
        QTest::keyClick(field(0), Qt::Key_Backspace); // ... but prints differently
        QCOMPARE(code()->text(), QString("#000000"));
        QVERIFY(tip()->printedSwatch()->colour().name() != first);
        // "safe colors" snaps both codes.
        QTest::mouseClick(form1->findChild<QWidget *>("CheckBox1"), Qt::LeftButton);
        for (Swatch *swatch : {tip()->screenSwatch(), tip()->printedSwatch()})
            for (int channel : {swatch->colour().red(), swatch->colour().green(), swatch->colour().blue()})
                QCOMPARE(channel % 51, 0);
    }

    void tooltipSaysWhatIsMissing_data()
    {
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("text");
        QTest::newRow("fresh") << QStringList{"", "", "", ""}
                               << "No colour yet: C, M, Y and K are empty.";
        QTest::newRow("one typed") << QStringList{"0", "", "", ""}
                                   << "No colour yet: M, Y and K are empty.";
        QTest::newRow("unusable") << QStringList{"0", "1e2", "0", "101"}
                                  << "No colour yet: M and K are not whole numbers from 0 to 100.";
        QTest::newRow("both") << QStringList{"-1", "", "0", "0"}
                              << "No colour yet: M is empty; C is not a whole number from 0 to 100.";
    }
    void tooltipSaysWhatIsMissing()
    {
        QFETCH(QStringList, fields);
        QFETCH(QString, text);
        for (int i = 0; i < 4; ++i)
            if (!fields[i].isEmpty())
                type(i, fields[i]);
        hover();
        QCOMPARE(tip()->text(), text);
        QVERIFY(!tip()->screenSwatch()->isVisible());
        QVERIFY(!tip()->printedSwatch()->isVisible());
    }

    void tooltipClosesWhenThePointerLeaves()
    {
        enterColour({"0", "0", "0", "7"});
        hover();
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(code(), &leave);
        QVERIFY(!tip()->isVisible());
    }

    void menuCopiesTheCodeInEachForm_data()
    {
        QTest::addColumn<QString>("entryText");
        QTest::addColumn<QString>("copied");
        QTest::newRow("code") << "&Copy"
                              << "#b88a5c";
        QTest::newRow("without #") << "Copy &without \"#\""
                                   << "b88a5c";
        QTest::newRow("rgb") << "Copy as &rgb(r, g, b)"
                             << "rgb(184, 138, 92)";
        QTest::newRow("printed") << "Copy the &printed code"
                                 << Code(PrintedColour(PrintCondition::CoatedFogra39, {20, 40, 60, 10}));
    }
    void menuCopiesTheCodeInEachForm()
    {
        QFETCH(QString, entryText);
        QFETCH(QString, copied);
        enterColour({"20", "40", "60", "10"});
        choose(entryText);
        QCOMPARE(QApplication::clipboard()->text(), copied);
    }

    void menuCopiesNothingWithoutAColour()
    {
        type(0, "5");
        QMenu *menu = openMenu();
        QVERIFY(menu);
        for (const char *text : {"&Copy", "Copy &without \"#\"", "Copy as &rgb(r, g, b)",
                                 "Copy the &printed code"})
            QVERIFY2(!entry(menu, text)->isEnabled(), text);
        QVERIFY(entry(menu, "uncoated paper (FOGRA29)")->isEnabled());
        menu->close();
    }

    void theChosenPrintConditionHoldsUntilTheWindowCloses()
    {
        enterColour({"100", "0", "0", "0"});
        QMenu *menu = openMenu();
        QVERIFY(entry(menu, "coated paper (FOGRA39)")->isChecked());
        menu->close();
        for (const PrintConditionInfo &info : PrintConditions) {
            const QString label = QString::fromUtf8(info.menuLabel.data(), int(info.menuLabel.size()));
            choose(label);
            const QString printed = Code(PrintedColour(info.condition, {100, 0, 0, 0}));
            choose("Copy the &printed code");
            QCOMPARE(QApplication::clipboard()->text(), printed);
            hover();
            QVERIFY(tip()->text().endsWith(printed + " as printed on " + label));
            menu = openMenu();
            QVERIFY(entry(menu, label)->isChecked());
            menu->close();
        }
        // The four conditions print full cyan in four different colours.
        QSet<QString> cyans;
        for (const PrintConditionInfo &info : PrintConditions)
            cyans << Code(PrintedColour(info.condition, {100, 0, 0, 0}));
        QCOMPARE(cyans.size(), 4);
        // A new window starts from coated paper again.
        QVERIFY(OpenFreshMainWindow());
        QCOMPARE(form1->codeDetails()->condition(), PrintCondition::CoatedFogra39);
    }

    void pressingAndMovingDragsTheColourOut()
    {
        enterColour({"20", "40", "60", "10"});
        QSignalSpy requested(code(), &CodeLabel::colourDragRequested);
        QString text;
        QColor colour;
        QSize picture;
        // Runs inside the drag's own event loop: looks at what it carries, then ends it.
        QTimer::singleShot(0, this, [&] {
            if (auto *drag = code()->findChild<QDrag *>()) {
                text = drag->mimeData()->text();
                colour = qvariant_cast<QColor>(drag->mimeData()->colorData());
                picture = drag->pixmap().size();
            }
            QDrag::cancel();
        });
        const QPoint start(4, code()->height() / 2);
        QTest::mousePress(code(), Qt::LeftButton, {}, start);
        QTest::mouseMove(code(), start + QPoint(QApplication::startDragDistance() + 2, 0));
        QCOMPARE(requested.count(), 1);
        QTRY_COMPARE(text, QString("#b88a5c"));
        QCOMPARE(colour, QColor("#b88a5c"));
        QCOMPARE(picture, QSize(24, 24));
        QTest::mouseRelease(code(), Qt::LeftButton, {}, start);
    }

    void aClickWithoutMovingStillMakesTheCodeSelectable()
    {
        enterColour({"20", "40", "60", "10"});
        QSignalSpy requested(code(), &CodeLabel::colourDragRequested);
        QTest::mouseClick(code(), Qt::LeftButton, {}, QPoint(4, 4));
        QCOMPARE(requested.count(), 0);
        QCOMPARE(QApplication::focusWidget(), code());
        QVERIFY(code()->textInteractionFlags() & Qt::TextSelectableByMouse);
        // Selectable, a press and a move select text instead of dragging.
        QTest::mousePress(code(), Qt::LeftButton, {}, QPoint(0, 4));
        QTest::mouseMove(code(), QPoint(code()->width() - 1, 4));
        QTest::mouseRelease(code(), Qt::LeftButton, {}, QPoint(code()->width() - 1, 4));
        QCOMPARE(requested.count(), 0);
        QCOMPARE(code()->selectedText(), QString("#b88a5c"));
    }

    void thePlaceholderCannotBeDragged()
    {
        QSignalSpy requested(code(), &CodeLabel::colourDragRequested);
        QTest::mousePress(code(), Qt::LeftButton, {}, QPoint(0, 4));
        QTest::mouseMove(code(), QPoint(code()->width() - 1, 4));
        QTest::mouseRelease(code(), Qt::LeftButton, {}, QPoint(code()->width() - 1, 4));
        QCOMPARE(requested.count(), 0);
    }
};

QTEST_MAIN(CodeDetailsTest)
#include "code_details_test.moc"
