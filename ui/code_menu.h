#pragma once

#include "colour_details.h"
#include "print_condition.h"
#include "print_source.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class CodeLabel;
class InstalledProfileSearch;
class QMenu;

// The code's context menu: the code copied in several forms, the printed
// code, the inks, the two ways to paste inks for a colour code, forgetting
// the pasted colour, the print condition and how its printed colours are
// rendered. It copies by itself and leaves pasting, forgetting and the
// choice of condition (a PrintSource, its rendering included) to whoever
// listens. An entry that cannot act says why in its text, stays reachable by
// keyboard, and says why again when chosen (unableChosen).
class CodeMenu : public QObject
{
    Q_OBJECT

  public:
    CodeMenu(CodeLabel *code, QObject *parent);

    // What the menu offers beyond the description of the colour.
    struct State
    {
        std::optional<InkMix> inks; // the fields' inks, while they make a colour
        bool codeOnClipboard = false;
        bool targetSet = false;
    };

    // Opens at `position` (in the code's own coordinates) for a colour so
    // described, under the condition chosen now. By keyboard, its first
    // entry is active.
    void popup(const QPoint &position, const ColourDetails &details, const PrintSource &condition,
               const State &state, bool byKeyboard = false);

  signals:
    void pasteRequested(InkSource source);
    void conditionChosen(const PrintSource &condition);
    void forgetRequested();
    // Something went to the clipboard, as the announcement says it.
    void copied(const QString &what);
    // An entry that cannot act was chosen; why.
    void unableChosen(const QString &why);

  private:
    // The entries of "Print condition": the built-in ones, the printers'
    // profiles installed (looked for when the menu first opens), the one
    // chosen now when it is neither, and "Other profile...".
    void addConditions(QMenu *menu, const PrintSource &condition);
    void fillConditions(QMenu *conditions, const PrintSource &condition);
    // The installed profiles have been found: an open menu shows them.
    void showInstalledProfiles();
    void addCssForms(QMenu *menu, const ColourDetails &details,
                     const std::function<std::function<void()>(QString, QString)> &copy);
    // "Rendering": relative colorimetric, with black point compensation,
    // or the paper simulated, for the condition chosen now.
    void addRenderings(QMenu *menu, const PrintSource &condition);
    // Opens a profile file; says why in a message box when it cannot.
    void chooseFile(const QString &path, Rendering rendering);
    void chooseOtherFile(Rendering rendering);

    CodeLabel *code_;
    InstalledProfileSearch *installed_;
    QPointer<QMenu> openConditions_; // "Print condition" of the menu open last
    std::optional<PrintSource> openCondition_;
};
