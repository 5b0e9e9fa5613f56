#include "code_details.h"

#include "code_accessible.h"
#include "code_label.h"
#include "code_menu.h"
#include "colour_tip.h"
#include "colour_transfer.h"
#include "details_tip.h"
#include "ink_text.h"

#include <QGuiApplication>

namespace {

QString InksText(InkMix inks)
{
    return QString("C %1, M %2, Y %3, K %4").arg(inks.c).arg(inks.m).arg(inks.y).arg(inks.k);
}

} // namespace

CodeDetails::CodeDetails(CodeLabel *code, const ColourForm &form, QObject *parent)
    : QObject(parent), code_(code), form_(form), tip_(new DetailsTip(
                                                     code, [this] { return details(); }, this)),
      menu_(new CodeMenu(code, this)),
      transfer_(new ColourTransfer(
          code,
          [this]() -> std::optional<Rgb8> {
              return colour_ ? std::optional<Rgb8>(colour_->screen) : std::nullopt;
          },
          [this] { return condition_; }, this))
{
    code_->setDetailsText([this] { return detailsText(); });
    connect(menu_, &CodeMenu::pasteRequested, this, &CodeDetails::pasteInks);
    connect(menu_, &CodeMenu::conditionChosen, this, &CodeDetails::setCondition);
    connect(transfer_, &ColourTransfer::dragStarting, this, &CodeDetails::hideDetails);
    connect(transfer_, &ColourTransfer::inksChosen, this, &CodeDetails::takePasted);
    connect(transfer_, &ColourTransfer::dropped, this, &CodeDetails::showAfterDrop);
}

void CodeDetails::changed()
{
    details_.reset();
}

// The one description of the colour, worked out once per change however
// often the tip, the menu and screen readers ask.
const ColourDetails &CodeDetails::details() const
{
    if (!details_) {
        DetailsRequest request;
        if (colour_) {
            request.inks = colour_->inks;
            request.screen = colour_->screen;
        } else {
            // Only the reasons are read here; the fields made no colour.
            std::string texts[4];
            for (int i = 0; i < 4; ++i)
                texts[i] = form_.FieldText(static_cast<Ink>(i));
            request.missing = ReadInkFields({texts[0], texts[1], texts[2], texts[3]}).missing;
        }
        request.safeColors = colour_ && form_.SafeColorsChecked();
        request.condition = condition_;
        request.pasted = pasted_ ? &*pasted_ : nullptr;
        details_ = DescribeColour(request);
    }
    return *details_;
}

QString CodeDetails::detailsText() const
{
    return QString::fromStdString(details().text());
}

void CodeDetails::setColour(const std::optional<ShownColour> &colour)
{
    colour_ = colour;
    changed();
}

// An open tooltip follows every update: the same code can stand for inks
// that print differently.
void CodeDetails::refresh()
{
    tip_->refresh();
}

void CodeDetails::setCondition(PrintCondition condition)
{
    condition_ = condition;
    changed();
    refresh();
}

void CodeDetails::showMenu(const QPoint &position)
{
    hideDetails();
    menu_->popup(position, details(), condition_);
}

void CodeDetails::showDetailsForFocus()
{
    tip_->showForFocus();
}

void CodeDetails::hideDetails()
{
    tip_->hide();
}

ColourTip *CodeDetails::tip() const
{
    return tip_->tip();
}

bool CodeDetails::pasteInks(InkSource source)
{
    if (!transfer_->pasteInks(source))
        return false;
    code_->takeKeyboardFocus(); // its details show beside it
    return true;
}

// The inks for a code into the fields, and one announcement of what they
// are and how they print.
void CodeDetails::takePasted(const PastedInks &pasted)
{
    pasted_ = pasted;
    changed();
    emit inksChosen(pasted.inks);
    AnnounceInksPasted(
        code_, tr("%1, code %2; %3")
                   .arg(InksText(pasted.inks), code_->text(),
                        QString::fromStdString(pasted.line).replace('\n', QLatin1String("; "))));
}

// As the tooltip shows them, for where the pointer let go (an open one
// closes first, so that it moves there). On Wayland only while the window is
// active: sway maps no popup for a window without the focus, though Qt takes
// it for shown (and would then never show it again); there the details,
// pasted code included, show on the next rest of the pointer or F6.
void CodeDetails::showAfterDrop(const QPoint &position)
{
    const bool wayland = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    if (!wayland || code_->window()->isActiveWindow()) {
        tip_->hide();
        tip_->showForPointer(position);
    }
}
