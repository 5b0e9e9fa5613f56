// A long, seeded random session on the real window, checked after every
// action against an independent model of what the window must show, what
// the clipboard must hold, and what the code's details must say.
//   HUEBOX_SOAK_ACTIONS  how many actions (default 100000)
//   HUEBOX_SOAK_SEED     the seed (default fixed, so CI runs are repeatable)
// On a failure it prints the seed and the shortest action list it found that
// still fails, replayed on a fresh window.
#include "code_details.h"
#include "code_keys.h"
#include "colour_spaces.h"
#include "colour_tip.h"
#include "main_window_fixture.h"
#include "oracle.h"
#include "print_condition.h"
#include "printed_colour.h"
#include "printed_inks.h"
#include "screen_inks.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

#include <optional>
#include <random>
#include <vector>

namespace {

struct Action
{
    enum Kind
    {
        Type,          // text typed, one key a character
        Backspace,     // at cursor position `position`
        Delete,        // at cursor position `position`
        SelectAllType, // Ctrl+A, then `text` typed
        Paste,         // `text` put on the clipboard, then Ctrl+V
        Cut,           // the last `position` characters selected, then Ctrl+X
        Undo,
        Redo,
        Tab,
        Backtab,
        Space,
        Click,     // a mouse click on "safe colors"
        FocusCode, // the focus key
        Escape,
        CopyCode,      // Ctrl+Shift+C
        CtrlC,         // Ctrl+C on whatever has the focus
        MenuCopy,      // entry `position` of the code's menu: the code, without "#", rgb(), printed
        MenuCondition, // print condition `position` from the code's menu
        PasteInks      // `text` on the clipboard, then by `position`: 0 the focus key and
                       // Ctrl+V, 1 the menu's paste as printed, 2 by the screen formula
    } kind;
    QString text;
    int position = 0;
};

QString Describe(const Action &action)
{
    static const char *const names[] = {"type",         "backspace at",
                                        "delete at",    "select all, type",
                                        "paste",        "cut last",
                                        "undo",         "redo",
                                        "tab",          "shift+tab",
                                        "space",        "click safe colors",
                                        "focus key",    "escape",
                                        "ctrl+shift+c", "ctrl+c",
                                        "menu entry",   "menu print condition",
                                        "paste inks by"};
    QString line = names[action.kind];
    if (action.kind == Action::Backspace || action.kind == Action::Delete ||
        action.kind == Action::Cut || action.kind == Action::MenuCopy ||
        action.kind == Action::MenuCondition || action.kind == Action::PasteInks)
        line += QString(" %1").arg(action.position);
    if (!action.text.isNull()) {
        QString shown;
        for (const QChar ch : action.text)
            shown += ch.isPrint() && ch != '\\'
                         ? QString(ch)
                         : QString("\\u%1").arg(ch.unicode(), 4, 16, QChar('0'));
        line += " \"" + shown + "\"";
    }
    return line;
}

class ActionSource
{
  public:
    explicit ActionSource(unsigned seed) : random(seed) {}

    Action next()
    {
        if (pick(100) < 4) { // the code's keys and menu
            switch (pick(8)) {
            case 0:
            case 1:
                return {Action::FocusCode, {}, 0};
            case 2:
                return {Action::Escape, {}, 0};
            case 3:
                return {Action::CopyCode, {}, 0};
            case 4:
                return {Action::CtrlC, {}, 0};
            case 5:
                return {Action::MenuCopy, {}, pick(4)};
            case 6:
                return {Action::MenuCondition, {}, pick(int(PrintConditions.size()))};
            default:
                return {Action::PasteInks, colourCode(), pick(3)};
            }
        }
        const int roll = pick(100);
        if (roll < 25)
            return {Action::Type, text(pick(4) == 0 ? 2 : 1), 0};
        if (roll < 37)
            return {Action::Backspace, {}, pick(4)};
        if (roll < 43)
            return {Action::Delete, {}, pick(4)};
        if (roll < 63)
            return {Action::SelectAllType, text(1 + pick(2)), 0};
        if (roll < 69)
            return {Action::Paste, text(pick(4) == 0 ? pick(60) : pick(6)), 0};
        if (roll < 73)
            return {Action::Cut, {}, pick(4)};
        if (roll < 77)
            return {Action::Undo, {}, 0};
        if (roll < 80)
            return {Action::Redo, {}, 0};
        if (roll < 90)
            return {Action::Tab, {}, 0};
        if (roll < 95)
            return {Action::Backtab, {}, 0};
        if (roll < 97)
            return {Action::Space, {}, 0};
        return {Action::Click, {}, 0};
    }

  private:
    int pick(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random); }

    // A colour code in one of the forms people copy, now and then one that is not.
    QString colourCode()
    {
        const int r = pick(256), g = pick(256), b = pick(256);
        switch (pick(6)) {
        case 0:
            return QString::asprintf("#%02x%02x%02x", r, g, b);
        case 1:
            return QString::asprintf(" %02X%02X%02X\n", r, g, b);
        case 2:
            return QString::asprintf("#%x%X%x", r % 16, g % 16, b % 16);
        case 3:
            return QString::asprintf("rgb(%d, %d,%d)", r, g, b);
        case 4:
            return QString::asprintf("#%02x%02x%x", r, g, b % 16); // five digits: no code
        default:
            return text(pick(8));
        }
    }

    // Mostly digits, so that all four fields are often usable at once, and
    // now and then anything else.
    QString text(int length)
    {
        static const QString digits = QStringLiteral("0123456789");
        static const QString others = QString::fromUtf8("+-$xXaAfFgz% \t.e"
                                                        "\u00a0\u00e9\uff15\u0661\u4e00"
                                                        "\U0001F600");
        QString result;
        while (result.size() < length) {
            if (pick(10) < 8) {
                result += digits[pick(digits.size())];
                continue;
            }
            const int i = pick(others.size());
            if (others[i].isLowSurrogate())
                continue;
            result += others[i];
            if (others[i].isHighSurrogate())
                result += others[i + 1];
        }
        return result;
    }

    std::mt19937 random;
};

// The offscreen platform says, for every menu, that it cannot raise it or
// grab the keyboard; thousands of those would crowd out the run's summary.
QtMessageHandler PreviousHandler = nullptr;
void QuietAboutPlatformLimits(QtMsgType type, const QMessageLogContext &context,
                              const QString &text)
{
    if (type == QtWarningMsg && text.startsWith(QLatin1String("This plugin does not support")))
        return;
    PreviousHandler(type, context, text);
}

unsigned EnvironmentNumber(const char *name, unsigned fallback)
{
    bool ok = false;
    const unsigned value = qEnvironmentVariable(name).toUInt(&ok);
    return ok ? value : fallback;
}

} // namespace

class SoakTest : public QObject
{
    Q_OBJECT

    QLineEdit *field(int i) const
    {
        static const char *const names[] = {"Edit1", "Edit2", "Edit3", "Edit4"};
        return form1->findChild<QLineEdit *>(names[i]);
    }
    QCheckBox *safeColors() const { return form1->findChild<QCheckBox *>("CheckBox1"); }
    QLabel *code() const { return form1->findChild<QLabel *>("Label5"); }
    ColourTip *details() const { return form1->codeDetails()->tip(); }
    bool detailsShown() const { return details() && details()->isVisible(); }

    // What the model expects beyond the code itself.
    QString clipboard_; // what the clipboard must hold
    PrintCondition condition_ = kDefaultPrintCondition;
    std::optional<bool> detailsExpected_; // shown or not, where the last action settles it
    std::optional<QString> menuProblem_;
    std::optional<std::array<QString, 4>> fieldsExpected_; // after a paste of inks
    // The last inks pasted for a code: the details speak of it while the
    // fields hold them under the same condition.
    struct ModelPaste
    {
        QString code;
        InkMix inks;
        PrintCondition condition;
    };
    std::optional<ModelPaste> pasted_;
    // The colour the last paste set out to match, and how its inks were found.
    struct ModelTarget
    {
        QColor colour;
        bool byFormula = false;
    };
    std::optional<ModelTarget> target_;
    // Each paste into all four fields, one step to undo and redo while the
    // fields hold what it left (found).
    using Texts = std::array<QString, 4>;
    struct ModelStep
    {
        Texts before, after;
        std::optional<ModelPaste> pastedBefore, pastedAfter;
        std::optional<ModelTarget> targetBefore, targetAfter;
    };
    std::vector<ModelStep> undoSteps_, redoSteps_;
    Texts beforeAction_; // what the fields held when the action began

    Texts shownTexts() const
    {
        return {field(0)->text(), field(1)->text(), field(2)->text(), field(3)->text()};
    }
    static Texts TextsOf(InkMix inks)
    {
        return {QString::number(inks.c), QString::number(inks.m), QString::number(inks.y),
                QString::number(inks.k)};
    }

    // The fields are to hold these inks, as one step; the paste and the
    // target as given.
    void expectStep(InkMix inks, std::optional<ModelPaste> pasted,
                    std::optional<ModelTarget> target)
    {
        ModelStep step{beforeAction_, TextsOf(inks), pasted_, pasted, target_, target};
        fieldsExpected_ = step.after;
        pasted_ = pasted;
        target_ = target;
        undoSteps_.push_back(step);
        redoSteps_.clear();
    }

    // Ctrl+Z or Ctrl+Shift+Z in a field or on the code: the paste, when the
    // fields hold what it left (found); else a field's own (left to the
    // code's oracle), and on the code nothing.
    void expectUndo(bool redo, const Texts &now)
    {
        auto &from = redo ? redoSteps_ : undoSteps_;
        auto &to = redo ? undoSteps_ : redoSteps_;
        if (from.empty() || (redo ? from.back().before : from.back().after) != now)
            return;
        const ModelStep step = from.back();
        from.pop_back();
        to.push_back(step);
        fieldsExpected_ = redo ? step.after : step.before;
        pasted_ = redo ? step.pastedAfter : step.pastedBefore;
        target_ = redo ? step.targetAfter : step.targetBefore;
    }

    // Four ink values in one text, read by a regular expression.
    static std::optional<InkMix> modelFourInks(const QString &clipboard)
    {
        static const QString sep = "(?:[ \\t\\r\\n]*[,;][ \\t\\r\\n]*|[ \\t\\r\\n]+)";
        static const QRegularExpression four("^[ \\t\\r\\n]*[cC]?([0-9]{1,3})%?" + sep +
                                             "[mM]?([0-9]{1,3})%?" + sep + "[yY]?([0-9]{1,3})%?" +
                                             sep + "[kK]?([0-9]{1,3})%?[ \\t\\r\\n]*$");
        const auto m = four.match(clipboard);
        if (!m.hasMatch())
            return std::nullopt;
        int v[4];
        for (int i = 0; i < 4; ++i)
            if ((v[i] = m.captured(i + 1).toInt()) > 100)
                return std::nullopt;
        return InkMix{std::uint8_t(v[0]), std::uint8_t(v[1]), std::uint8_t(v[2]),
                      std::uint8_t(v[3])};
    }

    void startModel()
    {
        QApplication::clipboard()->setText("start");
        clipboard_ = "start";
        condition_ = kDefaultPrintCondition;
        detailsExpected_.reset();
        menuProblem_.reset();
        fieldsExpected_.reset();
        pasted_.reset();
        target_.reset();
        undoSteps_.clear();
        redoSteps_.clear();
    }

    // The colour code a clipboard text holds, read here by regular
    // expressions rather than the program's own reader.
    static std::optional<QColor> modelCodeIn(const QString &clipboard)
    {
        static const QRegularExpression hex("^#?([0-9a-fA-F]{6})$"),
            shortHex("^#([0-9a-fA-F]{3})$"),
            rgb("^[rR][gG][bB]\\([ \\t]*([0-9]+)[ \\t]*,"
                "[ \\t]*([0-9]+)[ \\t]*,[ \\t]*([0-9]+)[ \\t]*\\)$");
        const QString text = clipboard.trimmed();
        if (const auto m = hex.match(text); m.hasMatch())
            return QColor("#" + m.captured(1));
        if (const auto m = shortHex.match(text); m.hasMatch()) {
            const QString d = m.captured(1);
            return QColor(QString("#%1%1%2%2%3%3").arg(d[0]).arg(d[1]).arg(d[2]));
        }
        if (const auto m = rgb.match(text); m.hasMatch()) {
            const int r = m.captured(1).toInt(), g = m.captured(2).toInt(),
                      b = m.captured(3).toInt();
            if (r <= 255 && g <= 255 && b <= 255)
                return QColor(r, g, b);
        }
        return std::nullopt;
    }

    // The model's side of a paste of inks for the clipboard's text: the
    // fields get the print library's inks (tested on its own), and the
    // details show for the focused code.
    void expectPastedInks(const QString &clipboard, bool byFormula)
    {
        const auto colour = modelCodeIn(clipboard);
        if (!colour)
            return;
        const Rgb8 code{static_cast<std::uint8_t>(colour->red()),
                        static_cast<std::uint8_t>(colour->green()),
                        static_cast<std::uint8_t>(colour->blue())};
        const InkMix inks =
            byFormula ? ScreenInksFor(code) : FindPrintedInks(condition_, code).inks;
        expectStep(inks, ModelPaste{colour->name(), inks, condition_},
                   ModelTarget{*colour, byFormula});
        detailsExpected_ = true;
    }

    // The focus key, then Ctrl+V on the code; or the menu's entry.
    void pasteInks(QWidget *target, const QString &clipboard, int how)
    {
        QApplication::clipboard()->setText(clipboard);
        clipboard_ = clipboard;
        if (how == 0) {
            QTest::keySequence(target, CodeKeys::FocusCode());
            QTest::keyClick(code(), Qt::Key_V, Qt::ControlModifier);
            detailsExpected_ = true;
            expectPastedInks(clipboard, false);
            return;
        }
        QMenu *menu = openCodeMenu();
        if (!menu)
            return;
        const QString wanted = how == 1 ? "pasteInksAsPrinted" : "pasteInksByFormula";
        QAction *entry = nullptr;
        for (QAction *action : menu->actions())
            if (action->objectName() == wanted)
                entry = action;
        if (!entry)
            menuProblem_ = QString("the menu offers no \"%1\"").arg(wanted);
        else if (entry->isEnabled() != modelCodeIn(clipboard).has_value())
            menuProblem_ = QString("\"%1\" is %2 for \"%3\"")
                               .arg(wanted, entry->isEnabled() ? "enabled" : "disabled", clipboard);
        else if (entry->isEnabled())
            entry->trigger();
        closeMenu(menu);
        expectPastedInks(clipboard, how == 2);
    }

    std::array<std::string, 4> fieldTexts() const
    {
        std::array<std::string, 4> texts;
        for (int i = 0; i < 4; ++i)
            texts[i] = field(i)->text().toStdString();
        return texts;
    }

    QString modelCode() const
    {
        return QString::fromStdString(OracleColourCode(fieldTexts(), safeColors()->isChecked()));
    }
    bool modelHasColour() const { return modelCode() != "#------"; }

    static std::optional<int> percent(const std::string &text)
    {
        const auto value = OracleInteger(text);
        if (!value || *value < 0 || *value > 100)
            return std::nullopt;
        return static_cast<int>(*value);
    }

    // The printed code of the inks in the fields, under the model's condition.
    QString modelPrinted() const
    {
        const auto texts = fieldTexts();
        const InkMix mix{static_cast<std::uint8_t>(*percent(texts[0])),
                         static_cast<std::uint8_t>(*percent(texts[1])),
                         static_cast<std::uint8_t>(*percent(texts[2])),
                         static_cast<std::uint8_t>(*percent(texts[3]))};
        const Rgb8 printed = PrintedColour(condition_, mix);
        return QColor(printed.r, printed.g, printed.b).name();
    }

    // Whether the printed colour lies beyond sRGB, which the details say.
    bool modelPrintedClipped() const
    {
        const auto texts = fieldTexts();
        const LabColour lab = PrintedLab(condition_, *percent(texts[0]), *percent(texts[1]),
                                         *percent(texts[2]), *percent(texts[3]));
        return !WithinGamut(SrgbFromLab(lab));
    }

    static QString conditionLabel(PrintCondition condition)
    {
        const std::string_view label = InfoFor(condition).menuLabel;
        return QString::fromUtf8(label.data(), static_cast<int>(label.size()));
    }

    // "No colour yet: C is empty; M and K are not whole numbers from 0 to 100."
    QString modelMissing() const
    {
        static const char *const letters[] = {"C", "M", "Y", "K"};
        QStringList empty, unusable;
        const auto texts = fieldTexts();
        for (int i = 0; i < 4; ++i) {
            if (texts[i].empty())
                empty << letters[i];
            else if (!percent(texts[i]))
                unusable << letters[i];
        }
        const auto list = [](const QStringList &l) {
            return l.size() == 1 ? l.front()
                                 : l.mid(0, l.size() - 1).join(", ") + " and " + l.back();
        };
        QStringList parts;
        if (!empty.isEmpty())
            parts << list(empty) + (empty.size() == 1 ? " is empty" : " are empty");
        if (!unusable.isEmpty())
            parts << list(unusable) + (unusable.size() == 1
                                           ? " is not a whole number from 0 to 100"
                                           : " are not whole numbers from 0 to 100");
        const QString missing = "No colour yet: " + parts.join("; ") + ".";
        // Nothing typed yet: also the two ways in.
        return empty.size() == 4 ? missing + "\n" + CodeDetails::FirstStepsHint() : missing;
    }

    // What is wrong with the details' text, if anything (the contrast line
    // is left to the tooltip's own tests).
    std::optional<QString> detailsProblem(const QString &shown) const
    {
        if (!modelHasColour()) {
            if (shown == modelMissing())
                return std::nullopt;
            return QString("the details say \"%1\", the model \"%2\"").arg(shown, modelMissing());
        }
        const QColor screen(modelCode());
        const QString start = QString("%1 on screen, rgb(%2, %3, %4)\ncontrast ")
                                  .arg(modelCode())
                                  .arg(screen.red())
                                  .arg(screen.green())
                                  .arg(screen.blue());
        QString printed =
            QString("%1 as printed on %2").arg(modelPrinted(), conditionLabel(condition_));
        if (modelPrintedClipped())
            printed += "\noutside sRGB, shown clipped";
        if (safeColors()->isChecked()) {
            const QColor p(modelPrinted());
            const auto snap = [](int c) { return (c + 25) / 51 * 51; };
            printed += "\nnearest web-safe: " +
                       QColor(snap(p.red()), snap(p.green()), snap(p.blue())).name();
        }
        if (pasted_ && pasted_->condition == condition_) {
            const auto texts = fieldTexts();
            const int held[] = {*percent(texts[0]), *percent(texts[1]), *percent(texts[2]),
                                *percent(texts[3])};
            if (held[0] == pasted_->inks.c && held[1] == pasted_->inks.m &&
                held[2] == pasted_->inks.y && held[3] == pasted_->inks.k)
                printed += "\npasted " + pasted_->code; // then how far they print from it
        }
        if (shown.startsWith(start) &&
            (shown.endsWith("\n" + printed) ||
             (printed.contains("\npasted ") && shown.contains("\n" + printed))))
            return std::nullopt;
        return QString("the details say \"%1\", the model starts \"%2\" and ends \"%3\"")
            .arg(shown, start, printed);
    }

    // Closes a menu; the window is active again, as a window manager makes it
    // (the offscreen platform leaves no window active).
    void closeMenu(QMenu *menu)
    {
        menu->close();
        QCoreApplication::processEvents();
        if (!form1->isActiveWindow()) {
            form1->activateWindow();
            QCoreApplication::processEvents();
            if (!form1->isActiveWindow() && !QTest::qWaitForWindowActive(form1))
                menuProblem_ = QString("the window did not become active again");
        }
    }

    // The code's menu, as a right click opens it.
    QMenu *openCodeMenu()
    {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2),
                                code()->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(code(), &event);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            menuProblem_ = QString("the code's menu did not open");
        return menu;
    }

    void copyFromMenu(int entry)
    {
        QMenu *menu = openCodeMenu();
        if (!menu)
            return;
        QAction *action = menu->actions().value(entry);
        if (action && action->isEnabled())
            action->trigger();
        closeMenu(menu);
        if (!modelHasColour())
            return; // nothing to copy
        const QColor screen(modelCode());
        const QString forms[] = {
            modelCode(), modelCode().mid(1),
            QString("rgb(%1, %2, %3)").arg(screen.red()).arg(screen.green()).arg(screen.blue()),
            modelPrinted()};
        clipboard_ = forms[entry];
    }

    void chooseCondition(int index)
    {
        QMenu *menu = openCodeMenu();
        if (!menu)
            return;
        QMenu *conditions = nullptr;
        for (QAction *action : menu->actions())
            if (action->menu() && QString(action->text()).remove('&') == "Print condition")
                conditions = action->menu();
        if (QAction *choice = conditions ? conditions->actions().value(index) : nullptr)
            choice->trigger();
        else
            menuProblem_ = QString("the menu offers no print condition %1").arg(index);
        closeMenu(menu);
        const PrintCondition chosen = PrintConditions[index].condition;
        // With a target, the inks for it under the new condition, as one paste.
        if (chosen != condition_ && target_) {
            const Rgb8 code{static_cast<std::uint8_t>(target_->colour.red()),
                            static_cast<std::uint8_t>(target_->colour.green()),
                            static_cast<std::uint8_t>(target_->colour.blue())};
            const InkMix inks =
                target_->byFormula ? ScreenInksFor(code) : FindPrintedInks(chosen, code).inks;
            expectStep(inks, ModelPaste{target_->colour.name(), inks, chosen}, target_);
        }
        condition_ = chosen;
    }

    static void typeText(QWidget *target, const QString &text)
    {
        for (int i = 0; i < text.size(); ++i) {
            const QChar ch = text[i];
            if (ch == '\t')
                QTest::keyClick(target, Qt::Key_Tab);
            else if (ch.unicode() >= 0x20 && ch.unicode() < 0x7f)
                QTest::keyClick(target, ch.toLatin1());
            else if (ch.isHighSurrogate() && i + 1 < text.size())
                QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, text.mid(i++, 2),
                                    Qt::NoModifier);
            else
                QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(ch),
                                    Qt::NoModifier);
            target = QApplication::focusWidget(); // a tab moves on
        }
    }

    static void moveCursorTo(QWidget *target, int position)
    {
        QTest::keyClick(target, Qt::Key_Home);
        for (int i = 0; i < position; ++i)
            QTest::keyClick(target, Qt::Key_Right);
    }

    void perform(const Action &action)
    {
        QWidget *target = QApplication::focusWidget();
        if (!target)
            target = form1;
        auto *edit = qobject_cast<QLineEdit *>(target);
        detailsExpected_.reset();
        fieldsExpected_.reset();
        beforeAction_ = shownTexts();
        switch (action.kind) {
        case Action::Type:
            typeText(target, action.text);
            break;
        case Action::Backspace:
            moveCursorTo(target, action.position);
            QTest::keyClick(target, Qt::Key_Backspace);
            break;
        case Action::Delete:
            moveCursorTo(target, action.position);
            QTest::keyClick(target, Qt::Key_Delete);
            break;
        case Action::SelectAllType:
            QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
            typeText(target, action.text);
            break;
        case Action::Paste:
            QApplication::clipboard()->setText(action.text);
            clipboard_ = action.text;
            if (edit && !modelCodeIn(action.text)) {
                if (const auto inks = modelFourInks(action.text)) // all four, as one step
                    expectStep(*inks, pasted_, target_);
            }
            QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
            // The focused code, and a field, paste the inks for a code.
            if (target == code() || edit)
                expectPastedInks(action.text, false);
            break;
        case Action::Cut:
            QTest::keyClick(target, Qt::Key_End);
            for (int i = 0; i < action.position; ++i)
                QTest::keyClick(target, Qt::Key_Left, Qt::ShiftModifier);
            if (edit && edit->hasSelectedText())
                clipboard_ = edit->selectedText();
            QTest::keyClick(target, Qt::Key_X, Qt::ControlModifier);
            break;
        case Action::Undo:
            if (edit || target == code())
                expectUndo(false, shownTexts());
            QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier);
            break;
        case Action::Redo:
            if (edit || target == code())
                expectUndo(true, shownTexts());
            QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            break;
        case Action::Tab:
            QTest::keyClick(target, Qt::Key_Tab);
            break;
        case Action::Backtab:
            QTest::keyClick(target, Qt::Key_Backtab, Qt::ShiftModifier);
            break;
        case Action::Space:
            QTest::keyClick(target, Qt::Key_Space);
            break;
        case Action::Click:
            QTest::mouseClick(safeColors(), Qt::LeftButton);
            break;
        case Action::FocusCode:
            QTest::keySequence(target, CodeKeys::FocusCode());
            detailsExpected_ = true;
            break;
        case Action::Escape:
            QTest::keyClick(target, Qt::Key_Escape);
            if (target == code())
                detailsExpected_ = false;
            break;
        case Action::CopyCode:
            QTest::keySequence(target, CodeKeys::CopyCode());
            if (modelHasColour())
                clipboard_ = modelCode();
            break;
        case Action::CtrlC:
            if (target == code() && modelHasColour())
                clipboard_ = modelCode();
            else if (edit && edit->hasSelectedText())
                clipboard_ = edit->selectedText();
            QTest::keyClick(target, Qt::Key_C, Qt::ControlModifier);
            break;
        case Action::MenuCopy:
            copyFromMenu(action.position);
            break;
        case Action::MenuCondition:
            chooseCondition(action.position);
            break;
        case Action::PasteInks:
            pasteInks(target, action.text, action.position);
            break;
        }
        // What the event loop would do now and then; left alone, the posted
        // events pile up and every new one is compared with them all.
        if (++actionsSinceEvents_ == 16) {
            actionsSinceEvents_ = 0;
            QCoreApplication::processEvents();
        }
    }
    int actionsSinceEvents_ = 0;

    // What is wrong with the window now, if anything.
    std::optional<QString> violation() const
    {
        std::array<std::string, 4> texts;
        for (int i = 0; i < 4; ++i) {
            const QString text = field(i)->text();
            if (text.size() > 3)
                return QString("field %1 holds \"%2\", more than 3 characters")
                    .arg(i + 1)
                    .arg(text);
            texts[i] = text.toStdString();
        }
        const QString expected =
            QString::fromStdString(OracleColourCode(texts, safeColors()->isChecked()));
        const QString shown = form1->findChild<QLabel *>("Label5")->text();
        if (shown != expected)
            return QString("the code shows %1, the model says %2").arg(shown, expected);
        if (menuProblem_)
            return menuProblem_;
        if (fieldsExpected_)
            for (int i = 0; i < 4; ++i)
                if (field(i)->text() != (*fieldsExpected_)[i])
                    return QString("after the paste field %1 holds \"%2\", the model says %3")
                        .arg(i + 1)
                        .arg(field(i)->text(), (*fieldsExpected_)[i]);
        if (QApplication::clipboard()->text() != clipboard_)
            return QString("the clipboard holds \"%1\", the model says \"%2\"")
                .arg(QApplication::clipboard()->text(), clipboard_);
        if (form1->codeDetails()->condition() != condition_)
            return QString("the print condition is not the one last chosen");
        if (detailsExpected_ && detailsShown() != *detailsExpected_)
            return QString(*detailsExpected_ ? "the details did not show" : "the details stayed");
        if (detailsShown() && QApplication::focusWidget() != code())
            return QString("the details show while the focus is elsewhere");
        if (detailsShown())
            return detailsProblem(details()->text());
        return std::nullopt;
    }

    // Replays the actions on a fresh window; the first violation, if any.
    std::optional<QString> replay(const std::vector<Action> &actions)
    {
        if (!OpenFreshMainWindow())
            return QString("the window never became active");
        startModel();
        for (const Action &action : actions) {
            perform(action);
            if (auto problem = violation())
                return problem;
        }
        return std::nullopt;
    }

    // Drops ever smaller runs of actions while the failure stays.
    std::vector<Action> shrink(std::vector<Action> actions)
    {
        for (std::size_t chunk = actions.size() / 2; chunk >= 1; chunk /= 2) {
            for (std::size_t start = 0; start + chunk <= actions.size();) {
                std::vector<Action> shorter(actions.begin(), actions.begin() + start);
                shorter.insert(shorter.end(), actions.begin() + start + chunk, actions.end());
                if (replay(shorter))
                    actions = std::move(shorter);
                else
                    start += chunk;
            }
        }
        return actions;
    }

  private slots:
    void cleanup() { CloseMainWindow(); }

    void randomSessionsMatchTheModel()
    {
        const unsigned seed = EnvironmentNumber("HUEBOX_SOAK_SEED", 20261215);
        const unsigned count = EnvironmentNumber("HUEBOX_SOAK_ACTIONS", 100000);
        PreviousHandler = qInstallMessageHandler(QuietAboutPlatformLimits);
        const auto restore = qScopeGuard([] { qInstallMessageHandler(PreviousHandler); });
        ActionSource source(seed);
        std::vector<Action> done;
        done.reserve(count);
        unsigned showingACode = 0;
        QVERIFY(OpenFreshMainWindow());
        startModel();
        for (unsigned i = 0; i < count; ++i) {
            done.push_back(source.next());
            perform(done.back());
            showingACode += form1->findChild<QLabel *>("Label5")->text() != "#------";
            if (const auto problem = violation()) {
                const std::vector<Action> shortest = shrink(done);
                QString report = QString("seed %1, after action %2: %3\nshortest failing run "
                                         "(%4 actions, on a fresh window):")
                                     .arg(seed)
                                     .arg(i + 1)
                                     .arg(*problem)
                                     .arg(shortest.size());
                for (const Action &action : shortest)
                    report += "\n  " + Describe(action);
                report += "\nthere: " + replay(shortest).value_or("(passes when replayed)");
                QFAIL(qPrintable(report));
            }
        }
        qInfo("%u actions from seed %u matched the model; %u of them left a colour code showing",
              count, seed, showingACode);
    }
};

QTEST_MAIN(SoakTest)
#include "soak_test.moc"
