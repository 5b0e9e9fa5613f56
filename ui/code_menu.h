#pragma once

#include "colour_details.h"
#include "print_condition.h"
#include "print_source.h"

#include <QObject>
#include <QPoint>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class CodeLabel;
class ConditionChooser;
class QMenu;

// The code's context menu: the code copied in several forms, the printed
// code, the inks, the two ways to paste inks for a colour code, forgetting
// the pasted colour, the print condition and how its printed colours are
// rendered (those two by a ConditionChooser). It copies by itself and leaves
// pasting, forgetting and the choice of condition (a PrintSource, its
// rendering included) to whoever listens. An entry that cannot act says why in its text, stays
// reachable by keyboard, and says why again when chosen (unableChosen).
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
    void addCssForms(QMenu *menu, const ColourDetails &details,
                     const std::function<std::function<void()>(QString, QString)> &copy);

    CodeLabel *code_;
    ConditionChooser *conditions_; // "Print condition" and "Rendering"
};
