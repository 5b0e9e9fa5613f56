#pragma once

#include "colour_code.h"
#include "colour_details.h"

#include <QObject>
#include <QPoint>

#include <functional>
#include <optional>

class CodeLabel;
class QDropEvent;

// The colour in and out of the window: dragging the code's colour to other
// programs, and the inks for a colour code pasted from the clipboard or
// dropped onto the code. It finds the inks and says so (inksChosen); the
// window puts them in its fields.
class ColourTransfer : public QObject
{
    Q_OBJECT

  public:
    // `screenColour` is what a drag carries (nothing while the placeholder
    // shows); `condition` the print condition chosen now.
    ColourTransfer(CodeLabel *code, std::function<std::optional<Rgb8>()> screenColour,
                   std::function<PrintSource()> condition, QObject *parent);

    // The inks for the colour code on the clipboard; false, with nothing
    // changed, when it holds no code or the print library fails.
    bool pasteInks(InkSource source);

  signals:
    // A drag of the colour is about to start.
    void dragStarting();
    // The fields are to hold these inks; whether the code's alpha was left out.
    void inksChosen(const PastedInks &pasted, bool alphaIgnored);
    // After inksChosen for a drop, where the pointer let go (global).
    void dropped(const QPoint &position);

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void dragColour();
    bool takeDrop(QDropEvent *event);
    bool takeInksFor(const ColourCodeRead &code, InkSource source);

    CodeLabel *code_;
    std::function<std::optional<Rgb8>()> screenColour_;
    std::function<PrintSource()> condition_;
};
