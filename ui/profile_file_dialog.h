#pragma once

#include <QString>

class QWidget;

// Asks for a printer's profile with Qt's own file dialog (the same by
// keyboard everywhere), starting in the first profile folder there is; the
// file chosen, or empty. The dialog's history goes nowhere: the window
// reads and leaves no settings.
QString ChooseProfileFile(QWidget *parent);
