// From a colour code to inks in the window: the code's menu pastes the inks
// for a code on the clipboard (as printed, or by the screen formula), Ctrl+V
// on the focused code does the first, a colour dropped onto the code too;
// the details then say how far the inks print from the code; the details
// carry the total ink against the condition's limit. All on the real window
// with real key events. The print library, tested on its own, is the oracle
// for which inks.
#include "code_details.h"
#include "code_forms.h"
#include "code_keys.h"
#include "code_label.h"
#include "colour_spaces.h"
#include "colour_tip.h"
#include "main_window_fixture.h"
#include "printed_colour.h"
#include "printed_inks.h"
#include "screen_inks.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTimer>

#include <utility>

namespace {

enum class Source
{
    Print,
    Formula
};

// The inks the library gives for a code under a condition.
InkMix Expected(Source source, const QColor &code, PrintCondition condition)
{
    const Rgb8 rgb{static_cast<std::uint8_t>(code.red()), static_cast<std::uint8_t>(code.green()),
                   static_cast<std::uint8_t>(code.blue())};
    return source == Source::Print ? FindPrintedInks(condition, rgb).inks : ScreenInksFor(rgb);
}

QString DeltaE(double value)
{
    return QString::number(value, 'f', 1);
}

} // namespace

class PasteInksTest : public QObject
{
    Q_OBJECT

    QLineEdit *field(int i) const
    {
        return form1->findChild<QLineEdit *>(QString("Edit%1").arg(i + 1));
    }
    CodeLabel *code() const { return form1->findChild<CodeLabel *>("Label5"); }
    ColourTip *tip() const { return form1->codeDetails()->tip(); }
    bool tipShown() const { return tip() && tip()->isVisible(); }

    void enterColour(const QStringList &cmyk)
    {
        for (int i = 0; i < 4; ++i) {
            field(i)->setFocus(Qt::OtherFocusReason);
            QTest::keyClicks(field(i), cmyk[i]);
        }
    }
    InkMix fields() const
    {
        std::uint8_t values[4] = {};
        for (int i = 0; i < 4; ++i) {
            bool ok = false;
            values[i] = static_cast<std::uint8_t>(field(i)->text().toInt(&ok));
            if (!ok)
                return {255, 255, 255, 255};
        }
        return {values[0], values[1], values[2], values[3]};
    }
    static QString Text(InkMix inks)
    {
        return QString("%1 %2 %3 %4").arg(inks.c).arg(inks.m).arg(inks.y).arg(inks.k);
    }

    // The focus key, then the Menu key: the code's menu, opened by keyboard.
    QMenu *menuByKeyboard()
    {
        QTest::keySequence(form1, CodeKeys::FocusCode());
        [&] { QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(code())); }();
        QTest::keyClick(code(), Qt::Key_F10, Qt::ShiftModifier);
        QMenu *menu = nullptr;
        [&] { QTRY_VERIFY((menu = qobject_cast<QMenu *>(QApplication::activePopupWidget()))); }();
        return menu;
    }
    static QAction *entry(QMenu *menu, const QString &start)
    {
        for (QAction *action : menu->actions())
            if (QString(action->text()).remove('&').startsWith(start))
                return action;
        return nullptr;
    }

    static void putOnClipboard(const QString &kind, const QString &value)
    {
        auto *data = new QMimeData;
        if (kind == "x-color")
            data->setColorData(QColor(value));
        else
            data->setText(value);
        QApplication::clipboard()->setMimeData(data);
    }

    // Sends what a drag over the code and a drop on it deliver; whether the
    // drop was taken.
    bool dropOnCode(const QMimeData &data,
                    Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction)
    {
        const QPoint at(4, code()->height() / 2);
        QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, {});
        QApplication::sendEvent(code(), &enter);
        QDragMoveEvent move(at, actions, &data, Qt::LeftButton, {});
        QApplication::sendEvent(code(), &move);
        if (!enter.isAccepted() || !move.isAccepted())
            return false;
        QDropEvent drop(at, actions, &data, Qt::LeftButton, {});
        QApplication::sendEvent(code(), &drop);
        return drop.isAccepted() && drop.dropAction() == Qt::CopyAction;
    }

    // The details say how far the inks print from the pasted code.
    void expectPastedLine(Source source, const QColor &pasted, PrintCondition condition)
    {
        const InkMix inks = fields();
        const Rgb8 rgb{static_cast<std::uint8_t>(pasted.red()),
                       static_cast<std::uint8_t>(pasted.green()),
                       static_cast<std::uint8_t>(pasted.blue())};
        QString line;
        if (source == Source::Formula) {
            line = QString("pasted %1 by the screen formula\nthese inks print \u0394E00 %2 from it")
                       .arg(pasted.name(),
                            DeltaE(DeltaE2000(ScreenLab(rgb), PrintedLab(condition, inks.c, inks.m,
                                                                         inks.y, inks.k))));
        } else {
            const PrintedInks found = FindPrintedInks(condition, rgb);
            const QString paper = QString::fromUtf8(InfoFor(condition).paper.data(),
                                                    int(InfoFor(condition).paper.size()));
            line = found.printable ? QString("pasted %1: these inks print \u0394E00 %2 from it")
                                         .arg(pasted.name(), DeltaE(found.deltaE))
                                   : QString("pasted %1 does not print on %2\nthese are the "
                                             "nearest inks, \u0394E00 %3 from it")
                                         .arg(pasted.name(), paper, DeltaE(found.deltaE));
            line += IsCleanRecipe(found.inks)
                        ? QString("\nclean recipe: no 1 or 2 % dots, the fewest inks within "
                                  "\u0394E00 0.5 of the nearest mix")
                        : QString("\nnearest mix: no clean recipe within \u0394E00 0.5 of it");
        }
        QTRY_VERIFY(tipShown());
        const Rgb8 printed = PrintedColour(condition, inks);
        // A printed colour beyond sRGB is said to be clipped, on a line of its own.
        const bool clipped =
            !WithinGamut(SrgbFromLab(PrintedLab(condition, inks.c, inks.m, inks.y, inks.k)));
        QVERIFY2(tip()->text().endsWith(
                     QColor(printed.r, printed.g, printed.b).name() + " as printed on " +
                     QString::fromUtf8(InfoFor(condition).menuLabel.data(),
                                       int(InfoFor(condition).menuLabel.size())) +
                     (clipped ? "\noutside sRGB, shown clipped" : "") + "\n" + line),
                 qPrintable(tip()->text() + "\n-- expected to end with --\n" + line));
        // Screen readers read the same (what they are told is checked
        // through AT-SPI: the offscreen platform has no accessibility bridge).
        QVERIFY(QAccessible::queryAccessibleInterface(code())
                    ->text(QAccessible::Description)
                    .endsWith(QString(line).replace('\n', "; ")));
    }

    // The line the details give the target: how far the fields' inks print
    // from it under the condition, by the print library's own CIEDE2000.
    QString targetLine(const QColor &target, PrintCondition condition) const
    {
        const InkMix inks = fields();
        const Rgb8 rgb{static_cast<std::uint8_t>(target.red()),
                       static_cast<std::uint8_t>(target.green()),
                       static_cast<std::uint8_t>(target.blue())};
        return QString("target %1: the inks print \u0394E00 %2 from it")
            .arg(target.name(),
                 DeltaE(DeltaE2000(ScreenLab(rgb),
                                   PrintedLab(condition, inks.c, inks.m, inks.y, inks.k))));
    }
    static QString Label(PrintCondition condition)
    {
        const std::string_view label = InfoFor(condition).menuLabel;
        return QString::fromUtf8(label.data(), int(label.size()));
    }
    // The focus key and Ctrl+V on the code.
    void pasteOnCode()
    {
        QTest::keySequence(form1, CodeKeys::FocusCode());
        [&] { QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(code())); }();
        QTest::keySequence(code(), CodeKeys::PasteInks());
    }
    // A print condition from the code's menu, by keyboard.
    void chooseCondition(PrintCondition condition)
    {
        QMenu *menu = menuByKeyboard();
        QVERIFY(menu);
        QAction *conditions = entry(menu, "Print condition");
        QVERIFY(conditions && conditions->menu());
        for (QAction *choice : conditions->menu()->actions())
            if (choice->text().remove('&') == Label(condition))
                choice->trigger();
        menu->close();
    }

  private slots:
    void init()
    {
        QApplication::clipboard()->clear();
        QVERIFY(OpenFreshMainWindow());
    }
    void cleanup() { CloseMainWindow(); }

    // By keyboard: the focus key, the Menu key, the entry's letter.
    void theMenuPastesTheInksForACode_data()
    {
        QTest::addColumn<QString>("kind"); // what the clipboard holds
        QTest::addColumn<QString>("value");
        QTest::addColumn<QColor>("pasted");
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("condition"); // index into PrintConditions
        QTest::newRow("printed, #RRGGBB")
            << "text"
            << "#C5986C" << QColor("#c5986c") << int(Source::Print) << 0;
        QTest::newRow("printed, rgb() on uncoated paper")
            << "text"
            << "rgb(197, 152, 108)" << QColor("#c5986c") << int(Source::Print) << 1;
        QTest::newRow("printed, a colour")
            << "x-color"
            << "#1e90ff" << QColor("#1e90ff") << int(Source::Print) << 0;
        QTest::newRow("printed, out of gamut")
            << "text"
            << "#00ffff" << QColor("#00ffff") << int(Source::Print) << 0;
        QTest::newRow("formula, #rgb") << "text"
                                       << "#f80" << QColor("#ff8800") << int(Source::Formula) << 0;
        QTest::newRow("formula, rrggbb with blanks")
            << "text"
            << "  808080\n"
            << QColor("#808080") << int(Source::Formula) << 0;
        QTest::newRow("formula, a colour")
            << "x-color"
            << "#1e90ff" << QColor("#1e90ff") << int(Source::Formula) << 2;
    }
    void theMenuPastesTheInksForACode()
    {
        QFETCH(QString, kind);
        QFETCH(QString, value);
        QFETCH(QColor, pasted);
        QFETCH(int, source);
        QFETCH(int, condition);
        enterColour({"1", "2", "3", "4"});
        const PrintCondition chosen = PrintConditions[condition].condition;
        form1->codeDetails()->setCondition(chosen);
        putOnClipboard(kind, value);
        QMenu *menu = menuByKeyboard();
        QVERIFY(menu);
        QAction *first = entry(menu, "Paste inks for a colour code");
        QAction *second = entry(menu, "Paste inks by the screen formula");
        QVERIFY(first && second && first->isEnabled() && second->isEnabled());
        QCOMPARE(first->shortcut(), QKeySequence(QKeySequence::Paste)); // shown beside it
        const QAction *chosenEntry = source == int(Source::Print) ? first : second;
        QTest::keyClick(menu, QKeySequence::mnemonic(chosenEntry->text())[0].key());
        const InkMix expected = Expected(Source(source), pasted, chosen);
        QTRY_COMPARE(Text(fields()), Text(expected));
        // The code shows those inks, and has the focus with its details beside it.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(code()));
        expectPastedLine(Source(source), pasted, chosen);
        // Once the inks are changed, the pasted code is no longer spoken of.
        QTest::keyClick(form1, Qt::Key_Tab);
        QTRY_VERIFY(!tipShown());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        QVERIFY(!form1->codeDetails()->detailsText().contains("pasted"));
    }

    // A paste makes the pasted colour the target: the details show it beside
    // the inks as printed, with how far they print from it, live while the
    // inks change; screen readers read the same.
    void aPasteSetsTheTargetTheDetailsCompareWith_data()
    {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QColor>("target");
        QTest::addColumn<int>("condition");
        QTest::newRow("out of gamut") << "#1e90ff" << QColor("#1e90ff") << 0;
        QTest::newRow("printable, uncoated") << "#c5986c" << QColor("#c5986c") << 1;
        QTest::newRow("a name, US web") << "dodgerblue" << QColor("#1e90ff") << 3;
    }
    void aPasteSetsTheTargetTheDetailsCompareWith()
    {
        QFETCH(QString, clipboard);
        QFETCH(QColor, target);
        QFETCH(int, condition);
        const PrintCondition chosen = PrintConditions[condition].condition;
        form1->codeDetails()->setCondition(chosen);
        enterColour({"1", "2", "3", "4"});
        putOnClipboard("text", clipboard);
        pasteOnCode();
        QTRY_VERIFY(tipShown());
        QCOMPARE(tip()->targetSwatch()->colour(), target);
        QVERIFY(tip()->targetSwatch()->isVisible());
        QVERIFY2(tip()->text().contains(targetLine(target, chosen)), qPrintable(tip()->text()));
        QVERIFY(tip()->text().contains(CodeKeys::ForgetTarget().toString(QKeySequence::NativeText) +
                                       " or the code's menu forgets it"));
        // Live while the inks change, whatever the field.
        for (const auto &[i, typed] : {std::pair{3, "5"}, std::pair{0, "7"}}) {
            field(i)->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(field(i), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(field(i), typed);
            const QString details = form1->codeDetails()->detailsText();
            QVERIFY2(details.contains(targetLine(target, chosen)), qPrintable(details));
            QVERIFY(QAccessible::queryAccessibleInterface(code())
                        ->text(QAccessible::Description)
                        .contains(targetLine(target, chosen)));
        }
        // Forgotten by its key, from anywhere in the window.
        QTest::keySequence(form1, CodeKeys::ForgetTarget());
        QVERIFY(!form1->codeDetails()->detailsText().contains("target"));
        QVERIFY(!form1->codeDetails()->target());
    }

    // An alpha is read and left out, and the details say so.
    void anAlphaIsLeftOutAndSaid()
    {
        enterColour({"1", "2", "3", "4"});
        putOnClipboard("text", "#1e90ffcc");
        pasteOnCode();
        QCOMPARE(Text(fields()),
                 Text(Expected(Source::Print, QColor("#1e90ff"), kDefaultPrintCondition)));
        QTRY_VERIFY(tipShown());
        QVERIFY(tip()->text().contains("its alpha is left out"));
    }

    // A CSS colour no code holds (lab(), beyond sRGB) is aimed at itself,
    // not at the code that stands in for it on screen, and the details name
    // it as lab() and say it is clipped.
    void aCssColourIsAimedAtItself()
    {
        enterColour({"1", "2", "3", "4"});
        putOnClipboard("text", "lab(55 -37 -50)");
        pasteOnCode();
        const LabColour lab{55, -37, -50};
        PrintedInks found{};
        FindPrintedInks(kDefaultPrintCondition, 0, &lab, &found, 1);
        QTRY_COMPARE(Text(fields()), Text(found.inks));
        QVERIFY(Text(found.inks) !=
                Text(Expected(Source::Print, QColor("#0097da"), kDefaultPrintCondition)));
        QTRY_VERIFY(tipShown());
        QVERIFY2(tip()->text().contains("target lab(55 -37 -50), shown as #0097da (outside sRGB, "
                                        "shown clipped): the inks print \u0394E00 " +
                                        DeltaE(found.deltaE) + " from it"),
                 qPrintable(tip()->text()));
    }

    // Full cyan prints beyond sRGB: the details say its code is clipped, and
    // the menu's CSS forms copy it whole; a colour within sRGB is not said to
    // be clipped.
    void aPrintedColourBeyondSrgbIsSaidAndCopiedWhole()
    {
        enterColour({"100", "0", "0", "0"});
        QVERIFY(form1->codeDetails()->detailsText().contains("outside sRGB, shown clipped"));
        QMenu *menu = menuByKeyboard();
        QVERIFY(menu);
        QAction *forms = entry(menu, "CSS colour forms");
        QVERIFY(forms && forms->menu());
        QTest::keyClick(menu, QKeySequence::mnemonic(forms->text())[0].key());
        QTRY_COMPARE(QApplication::activePopupWidget(), static_cast<QWidget *>(forms->menu()));
        const LabColour printed = PrintedLab(kDefaultPrintCondition, 100, 0, 0, 0);
        const QString expected = QString::fromStdString(WrittenIn(
            CodeForm::Lab, PrintedColour(kDefaultPrintCondition, {100, 0, 0, 0}), printed));
        QAction *printedLab = entry(forms->menu(), "printed lab(");
        QVERIFY(printedLab);
        QCOMPARE(QString(printedLab->text()).remove('&'), "printed " + expected);
        QTest::keyClick(forms->menu(), QKeySequence::mnemonic(printedLab->text())[0].key());
        QTRY_COMPARE(QApplication::clipboard()->text(), expected);
        // The screen colour's own forms: the code as CSS reads it.
        QCOMPARE(QString(forms->menu()->actions().constFirst()->text()).remove('&'),
                 QString::fromStdString(WrittenIn(CodeForm::Lab, {0, 255, 255})));

        for (int i = 0; i < 4; ++i) {
            field(i)->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(field(i), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(field(i), QStringList{"20", "40", "60", "10"}[i]);
        }
        QVERIFY(!form1->codeDetails()->detailsText().contains("outside sRGB"));
    }

    // With a target, another print condition gives the inks for it under
    // that condition, as one step: the details say so, and one undo puts
    // the earlier inks back.
    void aChangeOfConditionGivesTheTargetsInksAnew_data()
    {
        QTest::addColumn<int>("condition");
        QTest::addColumn<int>("source");
        QTest::newRow("uncoated") << 1 << int(Source::Print);
        QTest::newRow("US coated") << 2 << int(Source::Print);
        QTest::newRow("US web coated") << 3 << int(Source::Print);
        QTest::newRow("uncoated, by the formula") << 1 << int(Source::Formula);
    }
    void aChangeOfConditionGivesTheTargetsInksAnew()
    {
        QFETCH(int, condition);
        QFETCH(int, source);
        const QColor target("#1e90ff");
        enterColour({"1", "2", "3", "4"});
        putOnClipboard("text", target.name());
        QMenu *menu = menuByKeyboard();
        QVERIFY(menu);
        entry(menu, source == int(Source::Print) ? "Paste inks for a colour code"
                                                 : "Paste inks by the screen formula")
            ->trigger();
        menu->close();
        const QString coated = Text(Expected(Source(source), target, kDefaultPrintCondition));
        QTRY_COMPARE(Text(fields()), coated);
        const PrintCondition chosen = PrintConditions[condition].condition;
        chooseCondition(chosen);
        QTRY_COMPARE(Text(fields()), Text(Expected(Source(source), target, chosen)));
        const QString details = form1->codeDetails()->detailsText();
        QVERIFY2(details.contains("inks for #1e90ff on " + Label(chosen)), qPrintable(details));
        QVERIFY(details.contains(targetLine(target, chosen)));
        // One undo, from a field, puts the coated inks back; one redo the new.
        field(2)->setFocus(Qt::OtherFocusReason);
        QTest::keySequence(field(2), QKeySequence::Undo);
        QCOMPARE(Text(fields()), coated);
        QTest::keySequence(field(2), QKeySequence::Redo);
        QCOMPARE(Text(fields()), Text(Expected(Source(source), target, chosen)));
    }

    // Copying from the window never replaces the target: a paste of the
    // window's own copy gives the target's inks again, a code from
    // elsewhere sets a new target.
    void aCopyFromTheWindowKeepsTheTarget_data()
    {
        QTest::addColumn<int>("copy"); // 0 the copy key, 1 Ctrl+C on the code, 2 the menu
        QTest::newRow("copy key") << 0;
        QTest::newRow("ctrl+c on the code") << 1;
        QTest::newRow("the menu") << 2;
    }
    void aCopyFromTheWindowKeepsTheTarget()
    {
        QFETCH(int, copy);
        const QColor target("#1e90ff");
        const QString inks = Text(Expected(Source::Print, target, kDefaultPrintCondition));
        enterColour({"1", "2", "3", "4"});
        putOnClipboard("text", target.name());
        pasteOnCode();
        QCOMPARE(Text(fields()), inks);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(code()));
        const QString shown = code()->text();
        QVERIFY(shown != target.name()); // the inks print as another code
        if (copy == 0) {
            QTest::keySequence(form1, CodeKeys::CopyCode());
        } else if (copy == 1) {
            QTest::keySequence(code(), QKeySequence::Copy);
        } else {
            QMenu *menu = menuByKeyboard();
            QVERIFY(menu);
            entry(menu, "Copy")->trigger();
            menu->close();
        }
        QCOMPARE(QApplication::clipboard()->text(), shown);
        // Some typing, then the paste again: the target's inks.
        field(3)->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(field(3), "9");
        QTest::keySequence(field(3), QKeySequence::Paste);
        QCOMPARE(Text(fields()), inks);
        QCOMPARE(form1->codeDetails()->target()->colour, (Rgb8{0x1e, 0x90, 0xff}));
        // The same code from elsewhere is a new target.
        putOnClipboard("text", shown);
        pasteOnCode();
        QCOMPARE(Text(fields()),
                 Text(Expected(Source::Print, QColor(shown), kDefaultPrintCondition)));
        QCOMPARE(QColor(QString::fromStdString(CodeOf(form1->codeDetails()->target()->colour))),
                 QColor(shown));
    }

    // Ctrl+V in a field pastes the inks for whatever colour code the
    // clipboard holds, in each form the reader takes.
    void ctrlVInAFieldPastesTheInksForACode_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<int>("field");
        const QColor blue("#1e90ff");
        QTest::newRow("#rrggbb") << "text"
                                 << "#1e90ff" << blue << 0;
        QTest::newRow("rrggbb") << "text"
                                << "1e90ff" << blue << 1;
        QTest::newRow("#rgb") << "text"
                              << "#f80" << QColor("#ff8800") << 2;
        QTest::newRow("rgb()") << "text"
                               << "rgb(30, 144, 255)" << blue << 3;
        QTest::newRow("rgb() with spaces") << "text"
                                           << "rgb(30 144 255)" << blue << 0;
        QTest::newRow("rgba()") << "text"
                                << "rgba(30, 144, 255, 0.5)" << blue << 1;
        QTest::newRow("alpha") << "text"
                               << "#1e90ffcc" << blue << 2;
        QTest::newRow("semicolon") << "text"
                                   << "#1E90FF;" << blue << 3;
        QTest::newRow("a name") << "text"
                                << "DodgerBlue" << blue << 0;
        QTest::newRow("a line") << "text"
                                << " #1e90ff\n"
                                << blue << 1;
        QTest::newRow("a colour") << "x-color"
                                  << "#1e90ff" << blue << 2;
    }
    void ctrlVInAFieldPastesTheInksForACode()
    {
        QFETCH(QString, kind);
        QFETCH(QString, value);
        QFETCH(QColor, colour);
        QFETCH(int, field);
        enterColour({"1", "2", "3", "4"});
        putOnClipboard(kind, value);
        this->field(field)->setFocus(Qt::OtherFocusReason);
        QTest::keySequence(this->field(field), QKeySequence::Paste);
        QCOMPARE(Text(fields()), Text(Expected(Source::Print, colour, kDefaultPrintCondition)));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(code()));
        expectPastedLine(Source::Print, colour, kDefaultPrintCondition);
    }

    // Four values fill the four fields as one step, whichever field has the
    // focus; anything else is the field's own paste.
    void fourValuesFillTheFourFields_data()
    {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("fields"); // after, as "c|m|y|k"
        QTest::newRow("blanks") << "20 40 60 10"
                                << "20|40|60|10";
        QTest::newRow("commas") << "20,40,60,10"
                                << "20|40|60|10";
        QTest::newRow("commas and blanks") << "20, 40, 60, 10"
                                           << "20|40|60|10";
        QTest::newRow("semicolons") << "20;40;60;10"
                                    << "20|40|60|10";
        QTest::newRow("a spreadsheet row") << "20\t40\t60\t10\n"
                                           << "20|40|60|10";
        QTest::newRow("letters") << "C20 M40 Y60 K10"
                                 << "20|40|60|10";
        QTest::newRow("small letters") << "c0 m100 y0 k0"
                                       << "0|100|0|0";
        QTest::newRow("percent") << "20% 40% 60% 10%"
                                 << "20|40|60|10";
        // The field's own paste, cut at three characters.
        QTest::newRow("three values") << "20 40 60"
                                      << "20 |2|3|4";
        QTest::newRow("five values") << "20 40 60 10 5"
                                     << "20 |2|3|4";
        QTest::newRow("over 100") << "20 40 60 101"
                                  << "20 |2|3|4";
        QTest::newRow("letters out of order") << "M40 C20 Y60 K10"
                                              << "M40|2|3|4";
        QTest::newRow("two commas") << "20,,40,60,10"
                                    << "20,|2|3|4";
        // Far more digits than an int holds: no ink, no overflow.
        QTest::newRow("a long number") << "20 40 60 41652126700"
                                       << "20 |2|3|4";
    }
    void fourValuesFillTheFourFields()
    {
        QFETCH(QString, clipboard);
        QFETCH(QString, fields);
        enterColour({"1", "2", "3", "4"});
        putOnClipboard("text", clipboard);
        field(0)->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(field(0), Qt::Key_A, Qt::ControlModifier); // the paste replaces "1"
        QTest::keySequence(field(0), QKeySequence::Paste);
        const QString shown =
            QStringList{field(0)->text(), field(1)->text(), field(2)->text(), field(3)->text()}
                .join('|');
        QCOMPARE(shown, fields);
        // One undo puts all four back.
        QTest::keySequence(field(0), QKeySequence::Undo);
        QCOMPARE(Text(this->fields()), QString("1 2 3 4"));
    }

    // A paste is one step to undo and one to redo from any field or the
    // code: all four fields and the target come back.
    void aPasteIsOneStepToUndoAndRedo_data()
    {
        QTest::addColumn<int>("where"); // 0..3 a field, 4 the code
        for (int i = 0; i < 5; ++i)
            QTest::newRow(i < 4 ? qPrintable(QString("field %1").arg(i + 1)) : "the code") << i;
    }
    void aPasteIsOneStepToUndoAndRedo()
    {
        QFETCH(int, where);
        enterColour({"1", "2", "3", "4"});
        putOnClipboard("text", "#c5986c");
        pasteOnCode();
        putOnClipboard("text", "#1e90ff");
        pasteOnCode();
        const QString second = Text(fields());
        QWidget *target = where < 4 ? static_cast<QWidget *>(field(where)) : code();
        if (where < 4)
            target->setFocus(Qt::OtherFocusReason);
        QTest::keySequence(target, QKeySequence::Undo);
        QCOMPARE(Text(fields()),
                 Text(Expected(Source::Print, QColor("#c5986c"), kDefaultPrintCondition)));
        QCOMPARE(form1->codeDetails()->target()->colour, (Rgb8{0xc5, 0x98, 0x6c}));
        QTest::keySequence(target, QKeySequence::Undo);
        QCOMPARE(Text(fields()), QString("1 2 3 4"));
        QVERIFY(!form1->codeDetails()->target());
        QTest::keySequence(target, QKeySequence::Redo);
        QTest::keySequence(target, QKeySequence::Redo);
        QCOMPARE(Text(fields()), second);
        QCOMPARE(form1->codeDetails()->target()->colour, (Rgb8{0x1e, 0x90, 0xff}));
        // Typing keeps the field's own undo: one character at a time, then
        // the paste.
        field(0)->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(field(0), Qt::Key_End);
        QTest::keyClicks(field(0), "9");
        QTest::keySequence(field(0), QKeySequence::Undo);
        QCOMPARE(Text(fields()), second);
        QTest::keySequence(field(0), QKeySequence::Undo);
        QCOMPARE(Text(fields()),
                 Text(Expected(Source::Print, QColor("#c5986c"), kDefaultPrintCondition)));
    }

    // The out-of-gamut row above holds only if the press cannot print cyan.
    void cyanDoesNotPrintOnCoatedPaper()
    {
        QVERIFY(!FindPrintedInks(PrintCondition::CoatedFogra39, Rgb8{0, 255, 255}).printable);
        QVERIFY(FindPrintedInks(PrintCondition::CoatedFogra39, Rgb8{197, 152, 108}).printable);
    }

    void ctrlVOnTheFocusedCodePastesTheInks()
    {
        enterColour({"1", "2", "3", "4"});
        putOnClipboard("text", "#c5986c");
        // In a field Ctrl+V pastes the inks for a code too; one undo there
        // puts back all four.
        QTest::keySequence(field(0), QKeySequence::Paste);
        QCOMPARE(Text(fields()),
                 Text(Expected(Source::Print, QColor("#c5986c"), kDefaultPrintCondition)));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(code()));
        QTest::keySequence(field(0), QKeySequence::Undo);
        QCOMPARE(Text(fields()), QString("1 2 3 4"));
        QTest::keySequence(form1, CodeKeys::FocusCode());
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(code()));
        QTest::keySequence(code(), QKeySequence::Paste);
        QCOMPARE(Text(fields()),
                 Text(Expected(Source::Print, QColor("#c5986c"), kDefaultPrintCondition)));
        expectPastedLine(Source::Print, QColor("#c5986c"), kDefaultPrintCondition);
    }

    void withoutACodeOnTheClipboardNothingIsPasted_data()
    {
        QTest::addColumn<QString>("clipboard");
        QTest::newRow("empty") << QString();
        QTest::newRow("a word") << "tealish"; // "teal" itself is a colour's name
        QTest::newRow("five digits") << "#1e90f";
        QTest::newRow("a code among words") << "use #1e90ff";
        QTest::newRow("rgb() with two values") << "rgb(30, 0)";
        QTest::newRow("lab() left open") << "lab(50 20 30";
    }
    void withoutACodeOnTheClipboardNothingIsPasted()
    {
        QFETCH(QString, clipboard);
        enterColour({"1", "2", "3", "4"});
        if (!clipboard.isEmpty())
            putOnClipboard("text", clipboard);
        QMenu *menu = menuByKeyboard();
        QVERIFY(menu);
        // They say why they cannot act.
        QAction *asPrinted = entry(menu, "Paste inks: the clipboard holds no colour code");
        QAction *byFormula =
            entry(menu, "Paste inks by the screen formula: the clipboard holds no colour code");
        QVERIFY(asPrinted && byFormula);
        QVERIFY(!asPrinted->isEnabled());
        QVERIFY(!byFormula->isEnabled());
        QTest::keyClick(menu, Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QTest::keySequence(code(), QKeySequence::Paste);
        QCOMPARE(Text(fields()), QString("1 2 3 4"));
        QVERIFY(!form1->codeDetails()->detailsText().contains("pasted"));
    }

    void aColourDroppedOnTheCodeGivesItsPrintedInks_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("value");
        QTest::newRow("a colour") << "x-color"
                                  << "#1e90ff";
        QTest::newRow("a code as text") << "text"
                                        << "rgb(30, 144, 255)";
        QTest::newRow("GTK's four 16-bit channels") << "x-color bytes"
                                                    << "#1e90ff";
        QTest::newRow("a colour's name, as Qt on Wayland writes it") << "x-color name"
                                                                     << "#1e90ff";
    }
    void aColourDroppedOnTheCodeGivesItsPrintedInks()
    {
        QFETCH(QString, kind);
        QFETCH(QString, value);
        enterColour({"1", "2", "3", "4"});
        QMimeData data;
        const QColor colour(value);
        if (kind == "x-color") {
            data.setColorData(colour);
        } else if (kind == "x-color bytes") {
            const quint16 channels[4] = {quint16(colour.red() * 257), quint16(colour.green() * 257),
                                         quint16(colour.blue() * 257), 0xffff};
            data.setData("application/x-color",
                         QByteArray(reinterpret_cast<const char *>(channels), sizeof channels));
        } else if (kind == "x-color name") {
            data.setData("application/x-color", value.toLatin1());
        } else {
            data.setText(value);
        }
        QVERIFY(dropOnCode(data));
        QCOMPARE(Text(fields()),
                 Text(Expected(Source::Print, QColor("#1e90ff"), kDefaultPrintCondition)));
        expectPastedLine(Source::Print, QColor("#1e90ff"), kDefaultPrintCondition);
    }

    // Text that is no code, a drag that could only move, and the code's own
    // colour let go on it are refused; the colour of another Huebox's code
    // is taken.
    void dropsThatGiveNoInksAreRefused()
    {
        enterColour({"20", "40", "60", "10"});
        QMimeData words;
        words.setText("tealish"); // "teal" itself is a colour's name
        QVERIFY(!dropOnCode(words));
        QMimeData moveOnly;
        moveOnly.setText("#1e90ff");
        QVERIFY(!dropOnCode(moveOnly, Qt::MoveAction));

        QMimeData fromTheCode;
        StartDraggingTheCode(this, fromTheCode);
        QTRY_COMPARE(fromTheCode.text(), QString("#b88a5c"));
        QVERIFY(!dropOnCode(fromTheCode));
        QCOMPARE(Text(fields()), QString("20 40 60 10"));

        // The same from another Huebox (another process) is a colour like any.
        QMimeData fromAnotherHuebox;
        for (const QString &format : fromTheCode.formats())
            fromAnotherHuebox.setData(format, format.startsWith("application/x-huebox")
                                                  ? QByteArray("0") // no process of ours
                                                  : fromTheCode.data(format));
        QVERIFY(dropOnCode(fromAnotherHuebox));
        QCOMPARE(Text(fields()),
                 Text(Expected(Source::Print, QColor("#b88a5c"), kDefaultPrintCondition)));
    }

    void theDetailsGiveTheTotalInkAndTheLimit_data()
    {
        QTest::addColumn<QStringList>("inks");
        QTest::addColumn<int>("condition");
        QTest::addColumn<QString>("line");
        QTest::newRow("under") << QStringList{"20", "40", "60", "10"} << 0
                               << "total ink 130 % (limit 330 %)";
        QTest::newRow("at the limit")
            << QStringList{"100", "100", "100", "30"} << 0 << "total ink 330 % (limit 330 %)";
        QTest::newRow("over") << QStringList{"100", "100", "100", "31"} << 0
                              << "total ink 331 % (limit 330 %): over the limit";
        QTest::newRow("over on uncoated paper") << QStringList{"100", "100", "100", "30"} << 1
                                                << "total ink 330 % (limit 300 %): over the limit";
        QTest::newRow("all four full") << QStringList{"100", "100", "100", "100"} << 3
                                       << "total ink 400 % (limit 300 %): over the limit";
    }
    void theDetailsGiveTheTotalInkAndTheLimit()
    {
        QFETCH(QStringList, inks);
        QFETCH(int, condition);
        QFETCH(QString, line);
        QCOMPARE(PrintConditions[1].inkLimit, 300); // the table the rows assume
        enterColour(inks);
        form1->codeDetails()->setCondition(PrintConditions[condition].condition);
        QTest::keySequence(form1, CodeKeys::FocusCode());
        QTRY_VERIFY(tipShown());
        const QStringList lines = tip()->text().split('\n');
        QVERIFY2(lines.size() == 4 && lines[2] == line, qPrintable(tip()->text()));
        QVERIFY(QAccessible::queryAccessibleInterface(code())
                    ->text(QAccessible::Description)
                    .contains(line));
    }
};

QTEST_MAIN(PasteInksTest)
#include "paste_inks_test.moc"
