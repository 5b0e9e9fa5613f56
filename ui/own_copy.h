#pragma once

#include <QString>

// What the window itself puts on the clipboard, told apart from what comes
// from elsewhere: a paste of the window's own copy is no new colour to match.
// Nothing is watched until the first copy.

// Puts `text` on the clipboard as the window's own copy.
void CopyFromWindow(const QString &text);

// While one lives, whatever reaches the clipboard is the window's own copy
// (for copies Qt makes itself, such as a label's selected text).
class OwnCopyScope
{
  public:
    OwnCopyScope();
    ~OwnCopyScope();
    OwnCopyScope(const OwnCopyScope &) = delete;
    OwnCopyScope &operator=(const OwnCopyScope &) = delete;
};

// The clipboard still holds what the window last copied: no other program
// (nor any other part of this one) has put anything there since.
bool ClipboardHoldsOwnCopy();
