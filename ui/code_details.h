#pragma once

#include "colour_update.h"
#include "print_condition.h"
#include "printed_colour.h"

#include <QColor>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

#include <optional>

class ApplicationEventWatch;
class CodeLabel;
class ColourTip;
class QDropEvent;
class QMimeData;
class QTimer;
struct ColourDetails;

// What the colour code offers on demand, beyond the window itself: its
// tooltip with swatches of the screen and printed colours, its context menu
// (copy in several forms, the print condition), and dragging the colour out.
// Nothing here runs until asked for: the print profile loads on first use.
//
// The tooltip ("the details") opens when the pointer rests on the code, or
// for the keyboard focus on request. It opens beside the window's content,
// never under the pointer; the pointer may move from the code onto it; it
// stays until the pointer has left both, Escape, a click, or HideDetails().
class CodeDetails : public QObject
{
    Q_OBJECT

  public:
    CodeDetails(CodeLabel *code, const ColourForm &form, QObject *parent);

    // The colour update has run: an open tooltip follows it.
    void Refresh();
    void ShowMenu(const QPoint &position);

    // The details next to the code, for the keyboard focus: no pointer
    // closes them, Escape or HideDetails() does.
    void ShowDetailsForFocus();
    void HideDetails();
    // What the details say now (for the code's accessible description);
    // worked out when asked, without opening anything.
    QString DetailsText() const;

    PrintCondition condition() const { return condition_; }
    void setCondition(PrintCondition condition);
    ColourTip *tip() const;

    // What a drag of the colour carries: the colour and its code as text.
    static QMimeData *ColourMimeData(const QColor &colour);

    // Where the inks for a pasted or dropped colour code come from: those
    // that print closest to it under the print condition (within its ink
    // limit), or the screen formula backwards.
    enum class InkSource
    {
        Print,
        ScreenFormula
    };
    // Fills the fields with the inks for the colour code on the clipboard;
    // the code then takes the keyboard focus and its details show beside it,
    // saying how far the inks print from the pasted code. False, with
    // nothing changed, when the clipboard holds no code or the print
    // library fails. A drop of a colour onto the code does the same (Print),
    // its details showing as for the pointer (on Wayland only while the window
    // is active; else at the next rest of the pointer or F6).
    bool PasteInks(InkSource source);
    // The colour code that clipboard or drop data carries: a colour
    // (application/x-color) or a code as text (#rrggbb, rrggbb, #rgb,
    // rgb(r, g, b)); nothing for anything else.
    static std::optional<QColor> ColourCodeIn(const QMimeData *data);

    // Where the printed colour comes from: the print library, or in tests
    // one that fails.
    using PrintedColourSource = Rgb8 (*)(PrintCondition, InkMix);
    void setPrintedColourSource(PrintedColourSource source) { printedColourSource_ = source; }

    // How long the details wait for the pointer after it has left the code
    // or them, so that it can cross from one to the other.
    static constexpr int kGraceMilliseconds = 400;

  signals:
    // The fields are to hold these inks (a paste or a drop).
    void inksChosen(InkMix inks);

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
    ColourDetails Details() const;
    void ShowDetails(std::optional<QPoint> pointer);
    void PositionTip();
    void AskCompositorToPlaceTip();
    void PointerLeft();
    void HideUnlessPointed();
    bool PointerOnTheWay() const;
    void DragColour();
    bool TakeInksFor(const QColor &code, InkSource source);
    bool TakeDrop(QDropEvent *event);

    CodeLabel *code_;
    const ColourForm &form_;
    PrintCondition condition_ = DefaultPrintCondition;
    PrintedColourSource printedColourSource_ = PrintedColour;
    QPointer<ColourTip> tip_;
    QTimer *grace_ = nullptr;
    ApplicationEventWatch *escapeWatch_ = nullptr; // runs while the tip is open
    std::optional<QPoint> pointer_; // where the pointer was when the tip opened
    bool forFocus_ = false;         // opened for the keyboard focus, not the pointer
    bool dismissed_ = false;        // Escape closed it; the pointer must leave the code first

    // The last inks pasted for a code, and how they print; the details say
    // so while the fields hold them under the same condition.
    struct Pasted
    {
        InkMix inks;
        PrintCondition condition;
        QString line;
    };
    std::optional<Pasted> pasted_;
};
