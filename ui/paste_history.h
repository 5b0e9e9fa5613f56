#pragma once

#include "code_details.h"

#include <QList>
#include <QString>

#include <array>

// Pastes into all four fields, each one step to undo and redo whatever field
// or the code has the focus. A step applies while the fields hold what it
// left (undo) or what it found (redo); typing in between leaves the fields'
// own histories in charge until they are back there.
class PasteHistory
{
  public:
    using Fields = std::array<QString, 4>;
    struct Step
    {
        Fields before, after;
        CodeDetails::PasteState stateBefore, stateAfter;
    };

    void push(Step step);
    // The step to undo (or redo) while the fields hold `now`, if any.
    const Step *undoable(const Fields &now) const;
    const Step *redoable(const Fields &now) const;
    Step takeUndo();
    Step takeRedo();

  private:
    QList<Step> undo_;
    QList<Step> redo_;
};
