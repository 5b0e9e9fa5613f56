#include "code_menu.h"

#include "code_forms.h"
#include "code_keys.h"
#include "code_label.h"
#include "colour_update.h"
#include "installed_profile_search.h"
#include "menu_mnemonics.h"
#include "own_copy.h"
#include "written_inks.h"

#include <QActionGroup>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QProxyStyle>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

QString Text(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

// A profile's description or file name as an entry's text: an ampersand in
// it is one ("Black & White"), not the mark of a letter.
QString EntryText(const std::string &text)
{
    return QString::fromStdString(text).replace(QLatin1Char('&'), QLatin1String("&&"));
}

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

// Where a disabled entry keeps why, to say it when chosen.
constexpr char kWhyProperty[] = "hueboxWhyNot";

void ShowKey(QAction *action, const QKeySequence &key)
{
    action->setShortcut(key);
    action->setShortcutContext(Qt::WidgetShortcut); // shown; the window answers the key
    action->setShortcutVisibleInContextMenu(true);
}

void Unable(QAction *action, const QString &why)
{
    action->setEnabled(false);
    action->setProperty(kWhyProperty, why);
    action->setStatusTip(why);
    action->setToolTip(why);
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
        const QString why = action->property(kWhyProperty).toString();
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
    : QObject(parent), code_(code), installed_(new InstalledProfileSearch(this))
{
    connect(installed_, &InstalledProfileSearch::found, this, &CodeMenu::showInstalledProfiles);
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

    addConditions(menu, condition);
    addRenderings(menu, condition);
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

void CodeMenu::addConditions(QMenu *menu, const PrintSource &condition)
{
    QMenu *conditions = menu->addMenu(tr("Print c&ondition"));
    fillConditions(conditions, condition);
    // Installed profiles found while the menu is open join it there. The
    // condition is let go with the menu: a profile file's stays in memory
    // only while something uses it.
    openConditions_ = conditions;
    openCondition_ = condition;
    connect(conditions, &QObject::destroyed, this, [this] { openCondition_.reset(); });
}

void CodeMenu::showInstalledProfiles()
{
    if (!openConditions_ || !openCondition_)
        return;
    QMenu *conditions = openConditions_;
    const int active = conditions->actions().indexOf(conditions->activeAction());
    conditions->clear();
    fillConditions(conditions, *openCondition_);
    GiveMnemonics(conditions);
    if (active >= 0 && active < conditions->actions().size())
        conditions->setActiveAction(conditions->actions().at(active));
}

// Each condition is offered rendered as the chosen one is.
void CodeMenu::fillConditions(QMenu *conditions, const PrintSource &condition)
{
    auto *group = new QActionGroup(conditions);
    const Rendering rendering = condition.rendering();
    const auto add = [&](QMenu *into, const QString &text, const PrintSource *source,
                         const QString &path) {
        QAction *entry = into->addAction(text);
        entry->setCheckable(true);
        entry->setChecked(source ? *source == condition : condition.path() == path.toStdString());
        group->addAction(entry);
        if (source) {
            const PrintSource chosen = *source;
            connect(entry, &QAction::triggered, this,
                    [this, chosen] { emit conditionChosen(chosen); });
        } else {
            // Queued, like the dialog below: a message box opened while the
            // menu still handles its click would run inside its call.
            const auto open = [this, path, rendering] { chooseFile(path, rendering); };
            connect(entry, &QAction::triggered, this, open, Qt::QueuedConnection);
        }
    };
    for (const PrintConditionInfo &info : PrintConditions) {
        const PrintSource source = PrintSource(info.condition).rendered(rendering);
        add(conditions, Text(info.menuLabel), &source, {});
    }
    // Looked for once a run, when first needed (never at start-up), on a
    // thread of their own.
    const std::vector<InstalledProfile> *installed = installed_->profiles();
    if (!installed) {
        conditions->addSeparator();
        Unable(conditions->addAction(tr("Looking for installed profiles\u2026")),
               tr("the installed profiles are still being looked for"));
    } else if (!installed->empty()) {
        conditions->addSeparator();
        constexpr std::size_t kFewEnough = 6; // more go into a submenu of their own
        QMenu *into = installed->size() > kFewEnough
                          ? conditions->addMenu(tr("&Installed profiles"))
                          : conditions;
        for (const InstalledProfile &profile : *installed)
            add(into, EntryText(profile.label), nullptr, QString::fromStdString(profile.path));
    }
    conditions->addSeparator();
    bool chosenListed = condition.condition().has_value();
    if (installed)
        for (const InstalledProfile &profile : *installed)
            chosenListed |= profile.path == condition.path();
    if (!chosenListed)
        add(conditions, EntryText(condition.label()), &condition, {});
    QAction *other = conditions->addAction(tr("Other profile\u2026"));
    // The dialog opens once the menu has finished with the click.
    const auto chooseOther = [this, rendering] { chooseOtherFile(rendering); };
    connect(other, &QAction::triggered, this, chooseOther, Qt::QueuedConnection);
}

// The renderings of the chosen condition, whichever it is.
void CodeMenu::addRenderings(QMenu *menu, const PrintSource &condition)
{
    QMenu *renderings = menu->addMenu(tr("Rendering"));
    auto *group = new QActionGroup(renderings);
    const struct
    {
        Rendering rendering;
        QString text;
    } entries[kRenderingCount] = {
        {Rendering::Relative, tr("Relative colorimetric (the paper as white)")},
        {Rendering::BlackPointCompensation,
         tr("Relative colorimetric with &black point compensation")},
        {Rendering::Paper, tr("Paper simulated (absolute colorimetric)")},
    };
    for (const auto &shown : entries) {
        QAction *entry = renderings->addAction(shown.text);
        entry->setCheckable(true);
        entry->setChecked(shown.rendering == condition.rendering());
        group->addAction(entry);
        const Rendering rendering = shown.rendering;
        if (condition.path().empty()) {
            const PrintSource chosen = condition.rendered(rendering);
            const auto choose = [this, chosen] { emit conditionChosen(chosen); };
            connect(entry, &QAction::triggered, this, choose);
        } else {
            // A profile file is opened again for it, and may have gone:
            // queued, as for choosing the file.
            const QString path = QString::fromStdString(condition.path());
            const auto choose = [this, path, rendering] { chooseFile(path, rendering); };
            connect(entry, &QAction::triggered, this, choose, Qt::QueuedConnection);
        }
    }
}

void CodeMenu::chooseFile(const QString &path, Rendering rendering)
{
    try {
        emit conditionChosen(PrintSource::FromFile(path.toStdString(), rendering));
    } catch (const std::exception &error) {
        QMessageBox::warning(
            code_->window(), tr("Huebox"),
            tr("This profile cannot be used: %1").arg(QString::fromStdString(error.what())));
    }
}

void CodeMenu::chooseOtherFile(Rendering rendering)
{
    QString folder;
    for (const std::string &candidate : ProfileFolders())
        if (QFileInfo(QString::fromStdString(candidate)).isDir()) {
            folder = QString::fromStdString(candidate);
            break;
        }
    // Qt's own dialog (the same by keyboard everywhere) keeps its history in
    // the user's Qt settings (~/.config/QtProject.conf). The window reads and
    // leaves no settings, so the dialog's go to a folder that goes with it.
    QString path;
    {
        const QTemporaryDir settings;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
        {
            QFileDialog dialog(code_->window(), tr("Choose a printer's profile"), folder,
                               tr("ICC profiles (*.icc *.icm *.ICC *.ICM);;All files (*)"));
            dialog.setOption(QFileDialog::DontUseNativeDialog);
            dialog.setFileMode(QFileDialog::ExistingFile);
            if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
                path = dialog.selectedFiles().constFirst();
        } // it writes its settings as it goes
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    }
    if (!path.isEmpty())
        chooseFile(path, rendering);
}
