#pragma once

#include "colour_update.h"
#include "print_condition.h"
#include "printed_colour.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class CodeLabel;
class ColourTip;
class QMimeData;

// What the colour code offers on demand, beyond the window itself: its
// tooltip with swatches of the screen and printed colours, its context menu
// (copy in several forms, the print condition), and dragging the colour out.
// Nothing here runs until asked for: the print profile loads on first use.
class CodeDetails : public QObject
{
    Q_OBJECT

  public:
    CodeDetails(CodeLabel *code, const ColourForm &form, QObject *parent);

    // The colour update has run: an open tooltip follows it.
    void Refresh();
    void ShowMenu(const QPoint &position);

    PrintCondition condition() const { return condition_; }
    void setCondition(PrintCondition condition);
    ColourTip *tip() const;

    // What a drag of the colour carries: the colour and its code as text.
    static QMimeData *ColourMimeData(const QColor &colour);

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    struct Inks
    {
        std::optional<InkMix> mix;
        QString missing; // what keeps the fields from making a colour
    };
    Inks ReadInks() const;
    QColor ScreenColour() const;
    QColor PrintedColourOf(InkMix mix) const;
    void FillTip();
    void DragColour();

    CodeLabel *code_;
    const ColourForm &form_;
    PrintCondition condition_ = DefaultPrintCondition;
    QPointer<ColourTip> tip_;
};
