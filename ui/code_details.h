#pragma once

#include "colour_details.h"
#include "colour_update.h"

#include <QObject>
#include <QPoint>
#include <QString>

#include <optional>

class CodeLabel;
class CodeMenu;
class ColourTip;
class ColourTransfer;
class DetailsTip;

// What the colour code offers on demand, beyond the window itself: its
// details (the tooltip, and the same beside the focused code), its context
// menu, dragging the colour out and pasting inks for a colour code. This
// wires those together around one description of the colour
// (DescribeColour), worked out when first asked after a change and kept
// until the next. Nothing here runs until asked for: the print profile
// loads on first use.
class CodeDetails : public QObject
{
    Q_OBJECT

  public:
    CodeDetails(CodeLabel *code, const ColourForm &form, QObject *parent);

    // The colour update has found this colour (or none); then refresh()
    // once the code shows it.
    void setColour(const std::optional<ShownColour> &colour);
    void refresh();

    void showMenu(const QPoint &position);
    // The details next to the code, for the keyboard focus: no pointer
    // closes them, Escape or hideDetails() does.
    void showDetailsForFocus();
    void hideDetails();
    // What the details say now (also what screen readers read).
    QString detailsText() const;

    PrintCondition condition() const { return condition_; }
    void setCondition(PrintCondition condition);
    ColourTip *tip() const;

    // Fills the fields with the inks for the colour code on the clipboard;
    // the code then takes the keyboard focus and its details show beside it,
    // saying how far the inks print from the pasted code. False, with
    // nothing changed, when the clipboard holds no code or the print
    // library fails. A drop of a colour onto the code does the same (Print),
    // its details showing as for the pointer (on Wayland only while the window
    // is active; else at the next rest of the pointer or F6).
    bool pasteInks(InkSource source);

  signals:
    // The fields are to hold these inks (a paste or a drop).
    void inksChosen(InkMix inks);

  private:
    const ColourDetails &details() const;
    void takePasted(const PastedInks &pasted);
    void showAfterDrop(const QPoint &position);
    void changed(); // what the details say may differ now

    CodeLabel *code_;
    const ColourForm &form_;
    DetailsTip *tip_;
    CodeMenu *menu_;
    ColourTransfer *transfer_;
    PrintCondition condition_ = DefaultPrintCondition;
    std::optional<ShownColour> colour_;
    std::optional<PastedInks> pasted_;             // the last paste
    mutable std::optional<ColourDetails> details_; // worked out on demand
};
