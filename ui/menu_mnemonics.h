#pragma once

class QMenu;

// Gives every entry of the menu and of its submenus a mnemonic letter of
// its own. An entry that has one keeps it unless an earlier entry took the
// letter; the others get the first free letter that starts one of their
// words, else any free letter of theirs.
void GiveMnemonics(QMenu *menu);
