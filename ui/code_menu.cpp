#include "code_menu.h"

#include "code_keys.h"
#include "code_label.h"
#include "colour_mime.h"
#include "colour_update.h"
#include "menu_mnemonics.h"

#include <QActionGroup>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>

namespace {

void Copy(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
}

QString RgbText(Rgb8 colour)
{
    return QString("rgb(%1, %2, %3)").arg(colour.r).arg(colour.g).arg(colour.b);
}

QString Text(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

} // namespace

CodeMenu::CodeMenu(CodeLabel *code, QObject *parent) : QObject(parent), code_(code) {}

void CodeMenu::popup(const QPoint &position, const ColourDetails &details, PrintCondition condition)
{
    auto *menu = new QMenu(code_);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const bool colour = details.screen.has_value();

    const QString code = colour ? QString::fromStdString(CodeOf(*details.screen)) : QString();
    QAction *copyCode = menu->addAction(tr("&Copy"), [code] { Copy(code); });
    copyCode->setEnabled(colour);
    // The window's own key for the same copy, shown beside it.
    copyCode->setShortcut(CodeKeys::CopyCode());
    copyCode->setShortcutContext(Qt::WidgetShortcut);
    copyCode->setShortcutVisibleInContextMenu(true);
    menu->addAction(tr("Copy &without \"#\""), [code] { Copy(code.mid(1)); })->setEnabled(colour);
    const QString rgb = colour ? RgbText(*details.screen) : QString();
    menu->addAction(tr("Copy as &rgb(r, g, b)"), [rgb] { Copy(rgb); })->setEnabled(colour);
    // What the tooltip calls printed, never its web-safe neighbour.
    const QString printed =
        details.printed ? QString::fromStdString(CodeOf(*details.printed)) : QString();
    QAction *copyPrinted =
        menu->addAction(tr("Copy the &printed code"), [printed] { Copy(printed); });
    copyPrinted->setEnabled(details.printed.has_value());
    if (colour && !details.printed) {
        copyPrinted->setText(tr("The &printed colour is unavailable"));
        copyPrinted->setToolTip(QString::fromStdString(details.printError));
    }

    // Ctrl+V does the first while the code has the focus; the menu shows it.
    menu->addSeparator();
    const bool codeOnClipboard = ColourCodeIn(QGuiApplication::clipboard()->mimeData()).has_value();
    QAction *pasteInks = menu->addAction(tr("Paste &inks for a colour code"),
                                         [this] { emit pasteRequested(InkSource::Print); });
    pasteInks->setEnabled(codeOnClipboard);
    pasteInks->setShortcut(CodeKeys::PasteInks());
    pasteInks->setShortcutContext(Qt::WidgetShortcut);
    pasteInks->setShortcutVisibleInContextMenu(true);
    menu->addAction(tr("Paste inks by the &screen formula"),
                    [this] { emit pasteRequested(InkSource::ScreenFormula); })
        ->setEnabled(codeOnClipboard);
    menu->addSeparator();

    QMenu *conditions = menu->addMenu(tr("Print c&ondition"));
    auto *group = new QActionGroup(conditions);
    for (const PrintConditionInfo &info : PrintConditions) {
        QAction *entry = conditions->addAction(Text(info.menuLabel));
        entry->setCheckable(true);
        entry->setChecked(info.condition == condition);
        group->addAction(entry);
        const PrintCondition chosen = info.condition;
        connect(entry, &QAction::triggered, this, [this, chosen] { emit conditionChosen(chosen); });
    }
    GiveMnemonics(menu);
    menu->popup(code_->mapToGlobal(position));
}
