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
//
// A paste makes the pasted colour the target: the details compare the inks
// with it until another paste or forgetTarget(); a change of condition (or of
// how it is rendered) then gives the inks for it under the new condition.
// The condition carries its rendering; every start is on the default
// condition, relative colorimetric.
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
    void showMenuByKeyboard(const QPoint &position);
    // The details next to the code, for the keyboard focus: no pointer
    // closes them, Escape or hideDetails() does.
    void showDetailsForFocus();
    void hideDetails();
    // What the details say now (also what screen readers read).
    QString detailsText() const;

    const PrintSource &condition() const { return condition_; }
    void setCondition(const PrintSource &condition);
    ColourTip *tip() const;

    // Fills the fields with the inks for the colour code on the clipboard;
    // the code then takes the keyboard focus and its details show beside it,
    // saying how far the inks print from the pasted code. While a target is
    // set and the clipboard holds the window's own copy, the inks are those
    // for the target again. False, with nothing changed, when the clipboard
    // holds no code or the print library fails. A drop of a colour onto the
    // code does the same (Print), its details showing as for the pointer (on
    // Wayland only while the window is active; else at the next rest of the
    // pointer or F6).
    bool pasteInks(InkSource source);

    // The last paste and the target, as an undo of a paste restores them.
    struct PasteState
    {
        std::optional<PastedInks> pasted;
        std::optional<ColourTarget> target;
    };
    PasteState pasteState() const { return {pasted_, target_}; }
    void setPasteState(const PasteState &state);
    const std::optional<ColourTarget> &target() const { return target_; }
    void forgetTarget();

    // What the placeholder's details add while all four fields are empty.
    static QString FirstStepsHint();

    // Tells screen readers (politely) what happened, or why nothing did.
    void say(const QString &message) const;

  signals:
    // The fields are to hold these inks (a paste, a drop or the inks for the
    // target anew); `before` is how the paste state was before it.
    void inksChosen(InkMix inks, const CodeDetails::PasteState &before);

  private:
    const ColourDetails &details() const;
    void openMenu(const QPoint &position, bool byKeyboard);
    void takePasted(const PastedInks &pasted, const ColourTarget &target, const QString &what);
    void showAfterDrop(const QPoint &position);
    void changed(); // what the details say may differ now

    CodeLabel *code_;
    const ColourForm &form_;
    DetailsTip *tip_ = nullptr;
    CodeMenu *menu_ = nullptr;
    ColourTransfer *transfer_ = nullptr;
    PrintSource condition_ = kDefaultPrintCondition;
    std::optional<ShownColour> colour_;
    std::optional<PastedInks> pasted_;             // the last paste
    std::optional<ColourTarget> target_;           // the colour to match
    mutable std::optional<ColourDetails> details_; // worked out on demand
};
