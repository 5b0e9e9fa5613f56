#include "code_details.h"

#include "code_accessible.h"
#include "code_keys.h"
#include "code_label.h"
#include "code_menu.h"
#include "colour_mime.h"
#include "colour_tip.h"
#include "colour_transfer.h"
#include "details_tip.h"
#include "ink_text.h"
#include "own_copy.h"
#include "written_inks.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

QString SpokenInks(InkMix inks)
{
    return QString::fromStdString(SpokenInksText(inks));
}

QString Code(Rgb8 colour)
{
    return QString::fromStdString(CodeOf(colour));
}

} // namespace

QString CodeDetails::FirstStepsHint()
{
    return tr("Type the inks, or paste a colour code with %1 for its inks.")
        .arg(CodeKeys::PasteInks().toString(QKeySequence::NativeText));
}

CodeDetails::CodeDetails(CodeLabel *code, const ColourForm &form, QObject *parent)
    : QObject(parent), code_(code), form_(form)
{
    // Lambdas are named first: clang-format's versions lay them out
    // differently inside an argument list.
    const auto describe = [this] { return details(); };
    const auto screenColour = [this]() -> std::optional<Rgb8> {
        return colour_ ? std::optional<Rgb8>(colour_->screen) : std::nullopt;
    };
    const auto condition = [this] { return condition_; };
    tip_ = new DetailsTip(code, describe, this);
    menu_ = new CodeMenu(code, this);
    transfer_ = new ColourTransfer(code, screenColour, condition, this);

    code_->setDetailsText([this] { return detailsText(); });
    connect(menu_, &CodeMenu::pasteRequested, this, &CodeDetails::pasteInks);
    connect(menu_, &CodeMenu::conditionChosen, this, &CodeDetails::setCondition);
    connect(menu_, &CodeMenu::forgetRequested, this, &CodeDetails::forgetTarget);
    const auto sayCopied = [this](const QString &what) { say(tr("Copied %1").arg(what)); };
    connect(menu_, &CodeMenu::copied, this, sayCopied);
    const auto sayWhy = [this](const QString &why) { say(why.left(1).toUpper() + why.mid(1)); };
    connect(menu_, &CodeMenu::unableChosen, this, sayWhy);
    connect(transfer_, &ColourTransfer::dragStarting, this, &CodeDetails::hideDetails);
    const auto takeTransferred = [this](const PastedInks &pasted, bool alphaIgnored) {
        takePasted(pasted, ColourTarget{pasted.colour, pasted.source, alphaIgnored, {}, pasted.lab},
                   {});
    };
    connect(transfer_, &ColourTransfer::inksChosen, this, takeTransferred);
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
            // Nothing typed yet: the two ways in, for whoever is new here.
            if (texts[0].empty() && texts[1].empty() && texts[2].empty() && texts[3].empty())
                request.missing += "\n" + FirstStepsHint().toStdString();
        }
        request.safeColors = colour_ && form_.SafeColorsChecked();
        request.condition = condition_;
        request.pasted = pasted_ ? &*pasted_ : nullptr;
        request.target = target_ ? &*target_ : nullptr;
        if (target_)
            request.forgetKey =
                CodeKeys::ForgetTarget().toString(QKeySequence::NativeText).toStdString();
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

// With a target, the inks for it under the new condition, or the same
// rendered another way, as one paste.
void CodeDetails::setCondition(const PrintSource &condition)
{
    const bool other = condition != condition_;
    condition_ = condition;
    changed();
    if (other && target_) {
        if (const auto pasted =
                InksForCode(target_->colour, target_->source, condition, target_->lab)) {
            ColourTarget target = *target_;
            target.rederivedFor = condition;
            takePasted(*pasted, target,
                       tr("inks for %1 on %2")
                           .arg(QString::fromStdString(TargetName(target.colour, target.lab)),
                                QString::fromStdString(condition.label() +
                                                       RenderingSuffix(condition.rendering()))));
            return;
        }
    }
    refresh();
}

void CodeDetails::showMenu(const QPoint &position)
{
    openMenu(position, false);
}

void CodeDetails::showMenuByKeyboard(const QPoint &position)
{
    openMenu(position, true);
}

void CodeDetails::openMenu(const QPoint &position, bool byKeyboard)
{
    hideDetails();
    CodeMenu::State state;
    if (colour_)
        state.inks = colour_->inks;
    state.codeOnClipboard = ColourCodeIn(QGuiApplication::clipboard()->mimeData()).has_value();
    state.targetSet = target_.has_value();
    menu_->popup(position, details(), condition_, state, byKeyboard);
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
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (target_ && ClipboardHoldsOwnCopy() && ColourCodeIn(data)) {
        // The window's own copy is no new colour to match: the target again.
        const auto pasted = InksForCode(target_->colour, source, condition_, target_->lab);
        if (!pasted)
            return false;
        ColourTarget target = *target_;
        target.source = source;
        takePasted(*pasted, target, {});
    } else if (!transfer_->pasteInks(source)) {
        say(ColourCodeIn(data) ? tr("No inks pasted: the print library failed")
                               : tr("No inks pasted: the clipboard holds no colour code"));
        return false;
    }
    code_->takeKeyboardFocus(); // its details show beside it
    return true;
}

void CodeDetails::setPasteState(const PasteState &state)
{
    pasted_ = state.pasted;
    target_ = state.target;
    changed();
    refresh();
}

void CodeDetails::forgetTarget()
{
    if (!target_) {
        say(tr("No pasted colour to forget"));
        return;
    }
    const QString code = Code(target_->colour);
    target_.reset();
    pasted_.reset();
    changed();
    refresh();
    say(tr("Forgot the pasted colour %1").arg(code));
}

void CodeDetails::say(const QString &message) const
{
    AnnounceInksPasted(code_, message);
}

// The inks for a code into the fields, and one announcement of what they
// are and how they print.
void CodeDetails::takePasted(const PastedInks &pasted, const ColourTarget &target,
                             const QString &what)
{
    const PasteState before = pasteState();
    pasted_ = pasted;
    target_ = target;
    changed();
    emit inksChosen(pasted.inks, before);
    refresh();
    const QString line = QString::fromStdString(pasted.line).replace('\n', QLatin1String("; "));
    say(what.isEmpty()
            ? tr("%1, code %2; %3").arg(SpokenInks(pasted.inks), code_->text(), line)
            : tr("%1: %2, code %3; %4").arg(what, SpokenInks(pasted.inks), code_->text(), line));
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
