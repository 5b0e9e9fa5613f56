#pragma once

#include <QKeySequence>

// The window-wide keys for the colour code: the window's shortcuts, the
// code's menu, the tests and the manual take them from here. The first two
// are keys the fields do not use.
namespace CodeKeys {

// Copies the code from anywhere in the window, as the menu's Copy does.
inline QKeySequence CopyCode()
{
    return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C);
}

// Moves the keyboard focus to the code, which then shows its details.
inline QKeySequence FocusCode()
{
    return QKeySequence(Qt::Key_F6);
}

// With the code focused: fills the fields with the inks for the colour code
// on the clipboard, as a colour button pastes a colour. Elsewhere Ctrl+V is
// the fields' own paste.
inline QKeySequence PasteInks()
{
    return QKeySequence(QKeySequence::Paste);
}

} // namespace CodeKeys
