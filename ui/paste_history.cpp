#include "paste_history.h"

namespace {
// Each step holds eight short texts; plenty, and the memory stays flat.
constexpr int MostSteps = 100;
} // namespace

void PasteHistory::push(Step step)
{
    undo_.append(std::move(step));
    if (undo_.size() > MostSteps)
        undo_.removeFirst();
    redo_.clear();
}

const PasteHistory::Step *PasteHistory::undoable(const Fields &now) const
{
    return !undo_.isEmpty() && undo_.constLast().after == now ? &undo_.constLast() : nullptr;
}

const PasteHistory::Step *PasteHistory::redoable(const Fields &now) const
{
    return !redo_.isEmpty() && redo_.constLast().before == now ? &redo_.constLast() : nullptr;
}

PasteHistory::Step PasteHistory::takeUndo()
{
    Step step = undo_.takeLast();
    redo_.append(step);
    return step;
}

PasteHistory::Step PasteHistory::takeRedo()
{
    Step step = redo_.takeLast();
    undo_.append(step);
    return step;
}
