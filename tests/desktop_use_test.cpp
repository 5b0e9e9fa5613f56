// What a desktop user expects beyond the bare window: screen-reader names,
// copying the code, and following the desktop's palette.
#include "app_icon.h"
#include "main_window_fixture.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

class DesktopUseTest : public QObject
{
    Q_OBJECT

    QLineEdit *field(const char *name) const { return form1->findChild<QLineEdit *>(name); }
    QLabel *label(const char *name) const { return form1->findChild<QLabel *>(name); }
    QLabel *codeLabel() const { return label("Label5"); }

    void enterColour(const QStringList &cmyk)
    {
        const char *const names[] = {"Edit1", "Edit2", "Edit3", "Edit4"};
        for (int i = 0; i < 4; ++i) {
            field(names[i])->setFocus(Qt::OtherFocusReason);
            QTest::keyClicks(field(names[i]), cmyk[i]);
        }
    }

    static QString accessibleText(QObject *object, QAccessible::Text kind)
    {
        return QAccessible::queryAccessibleInterface(object)->text(kind);
    }

    // Right-clicks the code and picks the menu entry called `entryText`.
    void triggerContextMenuEntry(const QString &entryText)
    {
        // What the window system sends on a right click (QTest's clicks
        // bypass the window, which is where a context menu event is made).
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                codeLabel()->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(codeLabel(), &event);
        QMenu *menu = nullptr;
        QTRY_VERIFY((menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())));
        QAction *entry = nullptr;
        for (QAction *action : menu->actions())
            if (action->text() == entryText)
                entry = action;
        QVERIFY(entry);
        entry->trigger();
        menu->close();
    }

  private slots:
    void init()
    {
        QApplication::clipboard()->clear();
        QVERIFY(OpenFreshMainWindow());
    }

    void cleanup()
    {
        CloseMainWindow();
        QApplication::setPalette(QPalette());
    }

    void fieldsHaveSpokenNamesTiedToTheirLetters_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("letterLabel");
        QTest::addColumn<QString>("name");
        QTest::newRow("cyan") << "Edit1"
                              << "Label1"
                              << "Cyan";
        QTest::newRow("magenta") << "Edit2"
                                 << "Label2"
                                 << "Magenta";
        QTest::newRow("yellow") << "Edit3"
                                << "Label4"
                                << "Yellow";
        QTest::newRow("black") << "Edit4"
                               << "Label3"
                               << "Black";
    }

    void fieldsHaveSpokenNamesTiedToTheirLetters()
    {
        QFETCH(QString, field);
        QFETCH(QString, letterLabel);
        QFETCH(QString, name);
        auto *edit = form1->findChild<QLineEdit *>(field);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(edit);
        QCOMPARE(iface->role(), QAccessible::EditableText);
        QCOMPARE(iface->text(QAccessible::Name), name);
        QVERIFY(iface->text(QAccessible::Description).contains("percent"));
        bool labelled = false;
        for (const auto &[other, relation] : iface->relations(QAccessible::Label))
            labelled = labelled || other->object()->objectName() == letterLabel;
        QVERIFY2(labelled, "the letter above the field is not its label");
    }

    void theCodeAndTheCheckBoxAreSpoken()
    {
        QCOMPARE(accessibleText(codeLabel(), QAccessible::Name), QString("#------"));
        QCOMPARE(accessibleText(codeLabel(), QAccessible::Description),
                 QString("HTML colour code"));
        enterColour({"20", "40", "60", "10"});
        QCOMPARE(accessibleText(codeLabel(), QAccessible::Name), QString("#b88a5c"));

        auto *safeColors = form1->findChild<QCheckBox *>("CheckBox1");
        QAccessibleInterface *box = QAccessible::queryAccessibleInterface(safeColors);
        QCOMPARE(box->role(), QAccessible::CheckBox);
        QCOMPARE(box->text(QAccessible::Name), QString("safe colors"));
        QTest::mouseClick(safeColors, Qt::LeftButton);
        QVERIFY(box->state().checked);
    }

    void theCodeCanBeSelectedWithTheMouseAndCopied()
    {
        enterColour({"0", "0", "0", "7"});
        QLabel *code = codeLabel();
        const int middle = code->height() / 2;
        // A click makes the code selectable; pressing and moving at once
        // would drag the colour out instead.
        QTest::mouseClick(code, Qt::LeftButton, {}, QPoint(0, middle));
        QTest::mousePress(code, Qt::LeftButton, {}, QPoint(0, middle));
        QTest::mouseMove(code, QPoint(code->width() - 1, middle));
        QTest::mouseRelease(code, Qt::LeftButton, {}, QPoint(code->width() - 1, middle));
        QCOMPARE(code->selectedText(), QString("#ededed"));
        QTest::keyClick(code, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QString("#ededed"));
    }

    void theCodeCanBeCopiedFromItsContextMenu()
    {
        enterColour({"20", "40", "60", "10"});
        triggerContextMenuEntry("&Copy");
        QCOMPARE(QApplication::clipboard()->text(), QString("#b88a5c"));
    }

    // A label that takes the focus, and one whose text is selectable, are
    // laid out a row or two taller; every pixel of the code still stands
    // where a plain label puts it, at rest and after a click.
    void copyingLeavesTheTabChainAndTheLookAlone()
    {
        QVERIFY(!(codeLabel()->focusPolicy() & Qt::TabFocus));
        QLabel plain(codeLabel()->text());
        plain.setFont(codeLabel()->font());
        plain.setPalette(codeLabel()->palette());
        plain.setAlignment(codeLabel()->alignment());
        plain.adjustSize();
        const auto picture = [](QWidget *widget) {
            return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
        };
        const QImage expected = picture(&plain);
        const auto looksPlain = [&] {
            const QImage shown = picture(codeLabel());
            QCOMPARE(shown.width(), expected.width());
            QVERIFY(shown.height() >= expected.height());
            QCOMPARE(shown.copy(expected.rect()), expected);
            const QColor background = expected.pixelColor(0, 0);
            for (int y = expected.height(); y < shown.height(); ++y)
                for (int x = 0; x < shown.width(); ++x)
                    QCOMPARE(shown.pixelColor(x, y), background);
        };
        looksPlain();
        QTest::mouseClick(codeLabel(), Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(QApplication::focusWidget(), codeLabel());
        looksPlain();
    }

    void theIconIsCrispOnADoubleDensityScreen()
    {
        QCOMPARE(HueboxIcon(1.0).availableSizes(), QList<QSize>{QSize(32, 32)});
        const QPixmap pixmap = HueboxIcon(2.0).pixmap(QSize(32, 32), 2.0);
        QCOMPARE(pixmap.deviceIndependentSize(), QSizeF(32, 32));
        QImage doubled = pixmap.toImage().convertToFormat(QImage::Format_RGB32);
        doubled.setDevicePixelRatio(1);
        const QImage original = HueboxIcon(1.0)
                                    .pixmap(QSize(32, 32), 1.0)
                                    .toImage()
                                    .convertToFormat(QImage::Format_RGB32);
        QCOMPARE(doubled, original.scaled(64, 64, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    }

    void aDarkPaletteKeepsTheCodeReadable()
    {
        QPalette dark;
        dark.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
        dark.setColor(QPalette::WindowText, QColor(0xf0, 0xf0, 0xf0));
        QApplication::setPalette(dark);
        enterColour({"20", "40", "60", "10"});
        QTRY_COMPARE(codeLabel()->palette().color(QPalette::Window), dark.color(QPalette::Window));

        const QImage picture = codeLabel()->grab().toImage();
        QCOMPARE(picture.pixelColor(0, 0), dark.color(QPalette::Window));
        bool textInWindowTextColour = false;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                textInWindowTextColour =
                    textInWindowTextColour ||
                    picture.pixelColor(x, y) == dark.color(QPalette::WindowText);
        QVERIFY(textInWindowTextColour);
        QCOMPARE(form1->grab().toImage().pixelColor(190, 2), dark.color(QPalette::Window));
    }
};

QTEST_MAIN(DesktopUseTest)
#include "desktop_use_test.moc"
