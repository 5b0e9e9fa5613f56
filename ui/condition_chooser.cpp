#include "condition_chooser.h"

#include "installed_profile_search.h"
#include "menu_entries.h"
#include "menu_mnemonics.h"
#include "profile_file_dialog.h"

#include <QActionGroup>
#include <QMenu>
#include <QMessageBox>

#include <string_view>

namespace {

QString Text(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

} // namespace

ConditionChooser::ConditionChooser(QWidget *window, QObject *parent)
    : QObject(parent), window_(window), installed_(new InstalledProfileSearch(this))
{
    connect(installed_, &InstalledProfileSearch::found, this,
            &ConditionChooser::showInstalledProfiles);
}

void ConditionChooser::addTo(QMenu *menu, const PrintSource &condition)
{
    QMenu *conditions = menu->addMenu(tr("Print c&ondition"));
    fillConditions(conditions, condition);
    // Installed profiles found while the menu is open join it there. The
    // condition is let go with the menu: a profile file's stays in memory
    // only while something uses it.
    openConditions_ = conditions;
    openCondition_ = condition;
    connect(conditions, &QObject::destroyed, this, [this] { openCondition_.reset(); });
    addRenderings(menu, condition);
}

void ConditionChooser::showInstalledProfiles()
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
void ConditionChooser::fillConditions(QMenu *conditions, const PrintSource &condition)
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
void ConditionChooser::addRenderings(QMenu *menu, const PrintSource &condition)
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

void ConditionChooser::chooseFile(const QString &path, Rendering rendering)
{
    try {
        emit conditionChosen(PrintSource::FromFile(path.toStdString(), rendering));
    } catch (const std::exception &error) {
        QMessageBox::warning(
            window_, tr("Huebox"),
            tr("This profile cannot be used: %1").arg(QString::fromStdString(error.what())));
    }
}

void ConditionChooser::chooseOtherFile(Rendering rendering)
{
    const QString path = ChooseProfileFile(window_);
    if (!path.isEmpty())
        chooseFile(path, rendering);
}
