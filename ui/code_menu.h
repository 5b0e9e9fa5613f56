#pragma once

#include "colour_details.h"
#include "print_condition.h"

#include <QObject>
#include <QPoint>

class CodeLabel;

// The code's context menu: the code copied in several forms, the printed
// code, the two ways to paste inks for a colour code, and the print
// condition. It copies by itself and leaves pasting and the choice of
// condition to whoever listens.
class CodeMenu : public QObject
{
    Q_OBJECT

  public:
    CodeMenu(CodeLabel *code, QObject *parent);

    // Opens at `position` (in the code's own coordinates) for a colour so
    // described, under the condition chosen now.
    void popup(const QPoint &position, const ColourDetails &details, PrintCondition condition);

  signals:
    void pasteRequested(InkSource source);
    void conditionChosen(PrintCondition condition);

  private:
    CodeLabel *code_;
};
