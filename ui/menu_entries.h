#pragma once

#include <QString>

#include <string>

class QAction;

// What the code's menus share about their entries.

// A profile's description or file name as an entry's text: an ampersand in
// it is one ("Black & White"), not the mark of a letter.
QString EntryText(const std::string &text);

// An entry that cannot act: disabled, with why in its tooltip and status
// tip, and kept for WhyNot.
void Unable(QAction *action, const QString &why);
// Why an entry cannot act, as Unable was told; empty for one that can.
QString WhyNot(const QAction *action);
