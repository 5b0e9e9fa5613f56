// What a desktop user expects beyond the bare window: screen-reader names,
// copying the code, and following the desktop's palette.
#include "app_icon.h"
#include "code_details.h"
#include "code_keys.h"
#include "code_label.h"
#include "colour_tip.h"
#include "main_window_fixture.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDrag>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

class DesktopUseTest : public QObject
{
    Q_OBJECT

    QLineEdit *field(const char *name) const { return form1->findChild<QLineEdit *>(name); }
    QLabel *label(const char *name) const { return form1->findChild<QLabel *>(name); }
    CodeLabel *codeLabel() const { return form1->findChild<CodeLabel *>("Label5"); }
    QWidget *focused() const { return QApplication::focusWidget(); }
    ColourTip *tip() const { return form1->codeDetails()->tip(); }
    bool detailsShown() const { return tip() && tip()->isVisible(); }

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
            if (QString(action->text()).remove('&') == QString(entryText).remove('&'))
                entry = action;
        QVERIFY(entry);
        entry->trigger();
        menu->close();
    }

    // The code's menu, opened some way; null if none opened.
    static QMenu *openMenu()
    {
        QMenu *menu = nullptr;
        [&] { QTRY_VERIFY((menu = qobject_cast<QMenu *>(QApplication::activePopupWidget()))); }();
        return menu;
    }

    // Presses and moves on the code: true if that dragged the colour out.
    bool pressAndMoveDrags()
    {
        QSignalSpy requested(codeLabel(), &CodeLabel::colourDragRequested);
        QTimer::singleShot(0, this, [] { QDrag::cancel(); }); // inside the drag's own loop
        const QPoint start(2, codeLabel()->height() / 2);
        QTest::mousePress(codeLabel(), Qt::LeftButton, {}, start);
        QTest::mouseMove(codeLabel(), start + QPoint(QApplication::startDragDistance() + 2, 0));
        QTest::mouseRelease(codeLabel(), Qt::LeftButton, {}, start);
        return requested.count() == 1;
    }

    // Another window becomes active, then the main window again.
    static void switchAwayAndBack()
    {
        QWidget other;
        other.setWindowTitle("another program");
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        form1->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form1));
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
                              << "C, cyan ink";
        QTest::newRow("magenta") << "Edit2"
                                 << "Label2"
                                 << "M, magenta ink";
        QTest::newRow("yellow") << "Edit3"
                                << "Label4"
                                << "Y, yellow ink";
        QTest::newRow("black") << "Edit4"
                               << "Label3"
                               << "K, black ink";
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
        // Screen readers speak the label that labels a field: it says the
        // ink's name, while the window still shows its letter.
        QLabel *letter = label(qPrintable(letterLabel));
        QCOMPARE(accessibleText(letter, QAccessible::Name), name);
        QCOMPARE(letter->text(), name.left(1) == "B" ? QString("K") : name.left(1));
    }

    // Qt's own field menu puts the key into the entry's text after a tab,
    // which screen readers read out as part of the name.
    void theFieldMenusCarryTheirKeysAsShortcuts()
    {
        QLineEdit *edit = field("Edit2");
        edit->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(edit, "42");
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2),
                                edit->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(edit, &event);
        QMenu *menu = openMenu();
        QVERIFY(menu);
        QStringList names, keys;
        QAccessibleInterface *entries = QAccessible::queryAccessibleInterface(menu);
        for (int i = 0; i < entries->childCount(); ++i) {
            QAccessibleInterface *item = entries->child(i);
            if (item->role() == QAccessible::Separator)
                continue;
            names << item->text(QAccessible::Name);
            keys << item->text(QAccessible::Accelerator);
        }
        menu->close();
        const QStringList expectedNames = {"Undo",  "Redo",   "Cut",       "Copy",
                                           "Paste", "Delete", "Select All"};
        QCOMPARE(names, expectedNames);
        const QList<QKeySequence::StandardKey> standard = {
            QKeySequence::Undo,  QKeySequence::Redo,   QKeySequence::Cut,      QKeySequence::Copy,
            QKeySequence::Paste, QKeySequence::Delete, QKeySequence::SelectAll};
        for (int i = 0; i < standard.size(); ++i)
            QCOMPARE(keys[i], QKeySequence(standard[i]).toString());
    }

    void theCodeAndTheCheckBoxAreSpoken()
    {
        QCOMPARE(accessibleText(codeLabel(), QAccessible::Name),
                 QString("No colour yet: C, M, Y and K are empty. Type the inks, or paste a "
                         "colour code with Ctrl+V for its inks."));
        QCOMPARE(accessibleText(codeLabel(), QAccessible::Description),
                 QString("HTML colour code"));
        enterColour({"20", "40", "60", ""});
        QCOMPARE(accessibleText(codeLabel(), QAccessible::Name),
                 QString("No colour yet: K is empty."));
        enterColour({"", "", "", "10"});
        QCOMPARE(accessibleText(codeLabel(), QAccessible::Name), QString("#b88a5c"));
        // What the tooltip says, line by line, without opening it.
        const QString description = accessibleText(codeLabel(), QAccessible::Description);
        QVERIFY2(description.startsWith("#b88a5c on screen, rgb(184, 138, 92); contrast "),
                 qPrintable(description));
        QVERIFY2(description.contains("as printed on coated paper (FOGRA39)"),
                 qPrintable(description));
        QCOMPARE(description,
                 form1->codeDetails()->detailsText().replace('\n', QStringLiteral("; ")));
        QVERIFY(!tip() || !tip()->isVisible());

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

    // After another window was active, Qt gives the focus back to the code,
    // which had stopped being selectable: a press must still tell a drag
    // from a click, and Ctrl+C after a click must still copy.
    void theCodeStaysAliveAfterAnotherWindowWasActive()
    {
        enterColour({"20", "40", "60", "10"});
        QTest::mouseClick(codeLabel(), Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(focused(), codeLabel());
        switchAwayAndBack();
        QCOMPARE(focused(), codeLabel());
        QVERIFY(pressAndMoveDrags());

        switchAwayAndBack();
        QTest::mouseClick(codeLabel(), Qt::LeftButton, {}, QPoint(2, 2));
        QTest::keyClick(focused(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QString("#b88a5c"));
        QVERIFY(!pressAndMoveDrags()); // selectable now: a press selects
    }

    void ctrlCOnTheFocusedCodeCopiesItWholeOrTheSelectedPart_data()
    {
        QTest::addColumn<QStringList>("cmyk");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("copied");
        const QStringList colour = {"20", "40", "60", "10"};
        QTest::newRow("clicked, nothing selected") << colour << "click"
                                                   << "#b88a5c";
        QTest::newRow("focus key") << colour << "focus key"
                                   << "#b88a5c";
        QTest::newRow("a part selected") << colour << "select part"
                                         << "part";
        QTest::newRow("placeholder, clicked") << QStringList{"20", "40", "60", ""} << "click"
                                              << "before";
        QTest::newRow("placeholder, focus key") << QStringList{"", "", "", ""} << "focus key"
                                                << "before";
    }

    void ctrlCOnTheFocusedCodeCopiesItWholeOrTheSelectedPart()
    {
        QFETCH(QStringList, cmyk);
        QFETCH(QString, how);
        QFETCH(QString, copied);
        enterColour(cmyk);
        QApplication::clipboard()->setText("before");
        const int middle = codeLabel()->height() / 2;
        if (how == "focus key") {
            QTest::keySequence(focused(), CodeKeys::FocusCode());
        } else {
            QTest::mouseClick(codeLabel(), Qt::LeftButton, {}, QPoint(2, middle));
            if (how == "select part") {
                QTest::mousePress(codeLabel(), Qt::LeftButton, {}, QPoint(0, middle));
                QTest::mouseMove(codeLabel(), QPoint(codeLabel()->width() / 2, middle));
                QTest::mouseRelease(codeLabel(), Qt::LeftButton, {},
                                    QPoint(codeLabel()->width() / 2, middle));
                QVERIFY(!codeLabel()->selectedText().isEmpty());
                QVERIFY(codeLabel()->selectedText().size() < codeLabel()->text().size());
                copied = codeLabel()->selectedText();
            }
        }
        QCOMPARE(focused(), codeLabel());
        QTest::keyClick(codeLabel(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), copied);
    }

    void ctrlShiftCCopiesTheCodeFromAnywhereInTheWindow_data()
    {
        QTest::addColumn<QString>("from");
        for (const char *name : {"Edit1", "Edit2", "Edit3", "Edit4", "CheckBox1", "Label5"})
            QTest::newRow(name) << name;
    }

    void ctrlShiftCCopiesTheCodeFromAnywhereInTheWindow()
    {
        QFETCH(QString, from);
        const auto pressFrom = [&] {
            if (from == "Label5")
                QTest::keySequence(focused(), CodeKeys::FocusCode());
            else
                form1->findChild<QWidget *>(from)->setFocus(Qt::TabFocusReason);
            QCOMPARE(focused()->objectName(), from);
            QTest::keySequence(focused(), CodeKeys::CopyCode());
        };
        enterColour({"20", "40", "60", ""});
        QApplication::clipboard()->setText("before");
        pressFrom();
        QCOMPARE(QApplication::clipboard()->text(), QString("before")); // no colour, no copy
        enterColour({"", "", "", "10"});
        pressFrom();
        QCOMPARE(QApplication::clipboard()->text(), QString("#b88a5c"));
        QCOMPARE(field("Edit4")->text(), QString("10")); // the fields keep what they hold
    }

    // The focus key brings the keyboard to the code, outside the tab chain:
    // its details show, Escape closes them, Tab and Shift+Tab go back.
    void theFocusKeyReachesTheCodeAndItsDetails_data()
    {
        QTest::addColumn<int>("leaveKey");
        QTest::addColumn<QString>("landsOn");
        QTest::newRow("tab") << int(Qt::Key_Tab) << "Edit1";
        QTest::newRow("shift+tab") << int(Qt::Key_Backtab) << "CheckBox1";
    }

    void theFocusKeyReachesTheCodeAndItsDetails()
    {
        QFETCH(int, leaveKey);
        QFETCH(QString, landsOn);
        enterColour({"20", "40", "60", "10"});
        QTest::keySequence(focused(), CodeKeys::FocusCode());
        QCOMPARE(focused(), codeLabel());
        QTRY_VERIFY(detailsShown());
        QCOMPARE(tip()->text(), form1->codeDetails()->detailsText());
        QAccessibleInterface *code = QAccessible::queryAccessibleInterface(codeLabel());
        QVERIFY(code->state().focusable && code->state().focused);
        // Orca reads no description of a label: focused, its name says it all.
        QCOMPARE(code->text(QAccessible::Name),
                 form1->codeDetails()->detailsText().replace('\n', QStringLiteral("; ")));
        QCOMPARE(QAccessible::queryAccessibleInterface(form1)->role(), QAccessible::Window);
        // Still a plain label: nothing of the selection machinery started.
        QCOMPARE(codeLabel()->textInteractionFlags(), Qt::NoTextInteraction);
        QCOMPARE(codeLabel()->focusPolicy(), Qt::NoFocus);

        QTest::keyClick(codeLabel(), Qt::Key_Escape);
        QVERIFY(!detailsShown());
        QCOMPARE(focused(), codeLabel());
        QTest::keySequence(focused(), CodeKeys::FocusCode()); // again: the details again
        QTRY_VERIFY(detailsShown());

        QTest::keyClick(codeLabel(), Qt::Key(leaveKey),
                        leaveKey == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        QCOMPARE(focused()->objectName(), landsOn);
        QVERIFY(!detailsShown());
    }

    void theMenuKeysOpenTheCodeMenuAtTheCode_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("menu") << int(Qt::Key_Menu) << int(Qt::NoModifier);
        QTest::newRow("shift+f10") << int(Qt::Key_F10) << int(Qt::ShiftModifier);
    }

    void theMenuKeysOpenTheCodeMenuAtTheCode()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        enterColour({"20", "40", "60", "10"});
        // In a field, the keys are the field's.
        QTest::keyClick(focused(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QVERIFY(!QApplication::activePopupWidget());

        QTest::keySequence(focused(), CodeKeys::FocusCode());
        QTest::keyClick(codeLabel(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QMenu *menu = openMenu();
        QVERIFY(menu);
        QVERIFY(!detailsShown());
        const QRect code(codeLabel()->mapToGlobal(QPoint(0, 0)), codeLabel()->size());
        QVERIFY2(menu->geometry().topLeft() == code.bottomLeft() + QPoint(0, 1) ||
                     menu->geometry().intersects(code.adjusted(-8, -8, 8, 8)),
                 "the menu opened away from the code");
        QAction *copy = nullptr;
        for (QAction *action : menu->actions())
            if (QString(action->text()).remove('&') == "Copy")
                copy = action;
        QVERIFY(copy);
        QCOMPARE(copy->shortcut(), CodeKeys::CopyCode());
        copy->trigger();
        menu->close();
        QCOMPARE(QApplication::clipboard()->text(), QString("#b88a5c"));
        QTRY_COMPARE(focused(), codeLabel()); // back where the keyboard was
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
