#include "code_menu.h"

#include "code_forms.h"
#include "code_keys.h"
#include "code_label.h"
#include "colour_update.h"
#include "condition_chooser.h"
#include "menu_entries.h"
#include "menu_mnemonics.h"
#include "own_copy.h"
#include "written_inks.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QProxyStyle>

namespace {

// Entries that cannot act stay on the keyboard's way, so that their text,
// which says why, is read out.
class ReachableDisabledStyle : public QProxyStyle
{
  public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == QStyle::SH_Menu_AllowActiveAndDisabled)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

void ShowKey(QAction *action, const QKeySequence &key)
{
    action->setShortcut(key);
    action->setShortcutContext(Qt::WidgetShortcut); // shown; the window answers the key
    action->setShortcutVisibleInContextMenu(true);
}

// A disabled entry chosen by Enter, Space or a click says why.
class WhyNotWatch : public QObject
{
  public:
    WhyNotWatch(QMenu *menu, CodeMenu *owner) : QObject(menu), menu_(menu), owner_(owner)
    {
        menu->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        QAction *action = nullptr;
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)
                action = menu_->activeAction();
        } else if (event->type() == QEvent::MouseButtonRelease) {
            action = menu_->actionAt(static_cast<QMouseEvent *>(event)->position().toPoint());
        }
        if (!action || action->isEnabled() || action->menu() || action->isSeparator())
            return false;
        const QString why = WhyNot(action);
        if (why.isEmpty())
            return false;
        menu_->close();
        emit owner_->unableChosen(why);
        return true;
    }

  private:
    QMenu *menu_;
    CodeMenu *owner_;
};

} // namespace

CodeMenu::CodeMenu(CodeLabel *code, QObject *parent)
    : QObject(parent), code_(code), conditions_(new ConditionChooser(code->window(), this))
{
    connect(conditions_, &ConditionChooser::conditionChosen, this, &CodeMenu::conditionChosen);
}

void CodeMenu::popup(const QPoint &position, const ColourDetails &details,
                     const PrintSource &condition, const State &state, bool byKeyboard)
{
    auto *menu = new QMenu(code_);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    auto *style = new ReachableDisabledStyle;
    style->setParent(menu);
    menu->setStyle(style);
    menu->setToolTipsVisible(true);
    new WhyNotWatch(menu, this);
    const bool colour = details.screen.has_value();
    const QString noColour = tr("there is no colour yet");
    const auto copy = [this](const QString &text, const QString &what) {
        return [this, text, what] {
            CopyFromWindow(text);
            emit copied(what);
        };
    };

    const QString code = colour ? QString::fromStdString(CodeOf(*details.screen)) : QString();
    QAction *copyCode = menu->addAction(tr("&Copy"), copy(code, code));
    // The window's own key for the same copy, shown beside it.
    ShowKey(copyCode, CodeKeys::CopyCode());
    QAction *withoutHash =
        menu->addAction(tr("Copy &without \"#\""), copy(code.mid(1), code.mid(1)));
    const QString rgb = colour ? QString::fromStdString(RgbFunction(*details.screen)) : QString();
    QAction *asRgb = menu->addAction(tr("Copy as &rgb(r, g, b)"), copy(rgb, rgb));
    for (QAction *entry : {copyCode, withoutHash, asRgb})
        if (!colour)
            Unable(entry, noColour);
    // What the tooltip calls printed, never its web-safe neighbour.
    const QString printed =
        details.printed ? QString::fromStdString(CodeOf(*details.printed)) : QString();
    QAction *copyPrinted = menu->addAction(tr("Copy the &printed code"), copy(printed, printed));
    if (!colour) {
        Unable(copyPrinted, noColour);
    } else if (!details.printed) {
        copyPrinted->setText(tr("The &printed colour is unavailable"));
        Unable(copyPrinted, QString::fromStdString(details.printError));
    }
    const QString inks =
        state.inks ? QString::fromStdString(InkNumbersText(*state.inks)) : QString();
    QAction *copyInks = menu->addAction(tr("Copy i&nks"), copy(inks, tr("inks %1").arg(inks)));
    ShowKey(copyInks, CodeKeys::CopyInks());
    const QString lettered =
        state.inks ? QString::fromStdString(LetteredInksText(*state.inks)) : QString();
    QAction *copyLettered = menu->addAction(tr("Copy inks as C20 M40 Y60 K10"),
                                            copy(lettered, tr("inks %1").arg(lettered)));
    ShowKey(copyLettered, CodeKeys::CopyInksLettered());
    if (!state.inks) {
        Unable(copyInks, noColour);
        Unable(copyLettered, noColour);
    }
    addCssForms(menu, details, copy);

    // Ctrl+V does the first while the code has the focus; the menu shows it.
    menu->addSeparator();
    const QString noCode = tr("the clipboard holds no colour code");
    QAction *pasteInks = menu->addAction(state.codeOnClipboard ? tr("Paste &inks for a colour code")
                                                               : tr("Paste &inks: %1").arg(noCode),
                                         [this] { emit pasteRequested(InkSource::Print); });
    pasteInks->setObjectName("pasteInksAsPrinted");
    ShowKey(pasteInks, CodeKeys::PasteInks());
    QAction *pasteByFormula = menu->addAction(
        state.codeOnClipboard ? tr("Paste inks by the &screen formula")
                              : tr("Paste inks by the &screen formula: %1").arg(noCode),
        [this] { emit pasteRequested(InkSource::ScreenFormula); });
    pasteByFormula->setObjectName("pasteInksByFormula");
    if (!state.codeOnClipboard) {
        Unable(pasteInks, noCode);
        Unable(pasteByFormula, noCode);
    }
    QAction *forget =
        menu->addAction(tr("&Forget the pasted colour"), [this] { emit forgetRequested(); });
    forget->setObjectName("forgetTarget");
    ShowKey(forget, CodeKeys::ForgetTarget());
    if (!state.targetSet)
        Unable(forget, tr("no pasted colour is set"));
    menu->addSeparator();

    conditions_->addTo(menu, condition);
    GiveMnemonics(menu);
    menu->popup(code_->mapToGlobal(position));
    if (byKeyboard)
        menu->setActiveAction(menu->actions().constFirst());
}

// CSS Color 4's forms, each entry the very text it copies: the code's
// colour, then the printed colour whole (beyond sRGB too, where the code
// shows it clipped).
void CodeMenu::addCssForms(QMenu *menu, const ColourDetails &details,
                           const std::function<std::function<void()>(QString, QString)> &copy)
{
    QMenu *forms = menu->addMenu(tr("CSS co&lour forms"));
    constexpr CodeForm kForms[] = {CodeForm::Lab, CodeForm::Oklch, CodeForm::DisplayP3};
    for (const CodeForm form : kForms) {
        const QString text =
            details.screen ? QString::fromStdString(WrittenIn(form, *details.screen)) : QString();
        QAction *entry = forms->addAction(details.screen ? text : tr("The colour in CSS form"),
                                          copy(text, text));
        if (!details.screen)
            Unable(entry, tr("there is no colour yet"));
    }
    forms->addSeparator();
    for (const CodeForm form : kForms) {
        const QString text =
            details.printed
                ? QString::fromStdString(WrittenIn(form, *details.printed, details.printedLab))
                : QString();
        QAction *entry = forms->addAction(details.printed ? tr("printed %1").arg(text)
                                                          : tr("The printed colour in CSS form"),
                                          copy(text, tr("printed %1").arg(text)));
        if (!details.screen)
            Unable(entry, tr("there is no colour yet"));
        else if (!details.printed)
            Unable(entry, QString::fromStdString(details.printError));
    }
}
