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

// With the code focused, or in a field while the clipboard holds a colour
// code: fills the fields with the inks for it, as a colour button pastes a
// colour. In a field, four ink values fill the four fields; anything else is
// the field's own paste.
inline QKeySequence PasteInks()
{
    return QKeySequence(QKeySequence::Paste);
}

// Forgets the colour the last paste set out to match.
inline QKeySequence ForgetTarget()
{
    return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete);
}

// Copies the inks as four numbers ("20 40 60 10"), from anywhere in the window.
inline QKeySequence CopyInks()
{
    return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_I);
}

// Copies the inks with their letters ("C20 M40 Y60 K10").
inline QKeySequence CopyInksLettered()
{
    return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L);
}

} // namespace CodeKeys
