#include "ink_field.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>

namespace {
// Plenty for a three-character field, and the memory stays flat.
constexpr int MostUndoSteps = 100;
} // namespace

InkField::InkField(QWidget *parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, &InkField::remember);
}

void InkField::remember()
{
    if (restoring_)
        return;
    undoStates_.append(current_);
    if (undoStates_.size() > MostUndoSteps)
        undoStates_.removeFirst();
    redoStates_.clear();
    current_ = {text(), cursorPosition()};
}

void InkField::restore(const State &state)
{
    restoring_ = true;
    setText(state.text);
    setCursorPosition(state.cursor);
    restoring_ = false;
    current_ = state;
}

void InkField::replaceText(const QString &text)
{
    restore({text, static_cast<int>(text.size())});
}

void InkField::undoEdit()
{
    if (windowUndo_ && windowUndo_(false, true))
        return;
    if (undoStates_.isEmpty())
        return;
    redoStates_.append(current_);
    restore(undoStates_.takeLast());
}

void InkField::redoEdit()
{
    if (windowUndo_ && windowUndo_(true, true))
        return;
    if (redoStates_.isEmpty())
        return;
    undoStates_.append(current_);
    restore(redoStates_.takeLast());
}

void InkField::pasteText()
{
    if (windowPaste_ && windowPaste_())
        return;
    paste();
}

void InkField::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Undo)) {
        undoEdit();
        event->accept();
    } else if (event->matches(QKeySequence::Redo)) {
        redoEdit();
        event->accept();
    } else if (event->matches(QKeySequence::Paste) && !isReadOnly()) {
        pasteText();
        event->accept();
    } else {
        QLineEdit::keyPressEvent(event);
    }
}

// Qt's own menu would undo through Qt's history, so the field builds its
// own: the same entries, with Undo and Redo from its history. Each entry
// carries its key as a shortcut, not as text after a tab (Qt's own way),
// so that screen readers say "Undo", then "Ctrl+Z" as its shortcut.
void InkField::contextMenuEvent(QContextMenuEvent *event)
{
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const auto add = [menu](const QString &text, QKeySequence::StandardKey key, bool enabled,
                            auto receiver, auto slot) {
        QAction *action = menu->addAction(text);
        action->setShortcut(key);
        action->setShortcutContext(Qt::WidgetShortcut); // shown; the field answers the key
        action->setShortcutVisibleInContextMenu(true);
        action->setEnabled(enabled);
        connect(action, &QAction::triggered, receiver, slot);
    };
    const bool selection = hasSelectedText();
    const bool editable = !isReadOnly();
    add(tr("&Undo"), QKeySequence::Undo, canUndo(), this, &InkField::undoEdit);
    add(tr("&Redo"), QKeySequence::Redo, canRedo(), this, &InkField::redoEdit);
    menu->addSeparator();
    add(tr("Cu&t"), QKeySequence::Cut, editable && selection, this, &QLineEdit::cut);
    add(tr("&Copy"), QKeySequence::Copy, selection, this, &QLineEdit::copy);
    add(tr("&Paste"), QKeySequence::Paste, editable, this, &InkField::pasteText);
    add(tr("&Delete"), QKeySequence::Delete, editable && selection, this, &QLineEdit::del);
    menu->addSeparator();
    add(tr("Select &All"), QKeySequence::SelectAll, !text().isEmpty(), this, &QLineEdit::selectAll);
    menu->popup(event->globalPos());
}
