#include "details_tip.h"

#include "application_event_watch.h"
#include "code_label.h"
#include "colour_details.h"
#include "colour_tip.h"
#include "tip_placement.h"

#include <QCursor>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace {

QRect GlobalRect(const QWidget *widget) // of a widget inside a window
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

} // namespace

DetailsTip::DetailsTip(CodeLabel *code, Describe describe, QObject *parent)
    : QObject(parent), code_(code), codeAlive_(code), window_(code->window()),
      describe_(std::move(describe))
{
    code_->installEventFilter(this);
    window_->installEventFilter(this); // its moves
    // A rest of the pointer opens them also while another window is active.
    window_->setAttribute(Qt::WA_AlwaysShowToolTips);
}

bool DetailsTip::eventFilter(QObject *watched, QEvent *event)
{
    if (!codeAlive_)
        return false;
    if (watched == window_) {
        if (event->type() == QEvent::Move)
            windowMoved();
        return false;
    }
    if (watched != code_)
        return false;
    switch (event->type()) {
    case QEvent::ToolTip:
        if (!dismissed_)
            showForPointer(static_cast<QHelpEvent *>(event)->globalPos());
        return true;
    case QEvent::Enter:
        if (grace_)
            grace_->stop();
        break;
    case QEvent::Leave:
        dismissed_ = false;
        pointerLeft();
        break;
    case QEvent::MouseButtonPress:
    case QEvent::Hide:
    case QEvent::WindowDeactivate:
        hide();
        break;
    default:
        break;
    }
    return false;
}

void DetailsTip::showForPointer(const QPoint &pointer)
{
    show(pointer);
}

void DetailsTip::show(std::optional<QPoint> pointer)
{
    if (!tip_) {
        tip_ = new ColourTip(code_->window());
        connect(tip_, &ColourTip::pointerEntered, this, [this] {
            if (grace_)
                grace_->stop();
        });
        connect(tip_, &ColourTip::pointerLeft, this, &DetailsTip::pointerLeft);
    }
    tip_->showDetails(describe_());
    if (tip_->isVisible())
        return; // it stays where it is while the pointer moves on the code
    pointer_ = pointer;
    position();
    tip_->show();
    // Escape closes the details wherever the keyboard focus is.
    if (!escapeWatch_)
        escapeWatch_ = new ApplicationEventWatch(
            [this](QObject *, QEvent *event) {
                if (event->type() != QEvent::KeyPress ||
                    static_cast<QKeyEvent *>(event)->key() != Qt::Key_Escape)
                    return false;
                dismissed_ = code_->underMouse();
                hide();
                return true;
            },
            this);
    escapeWatch_->start();
}

void DetailsTip::position()
{
    tip_->adjustSize();
    tip_->winId(); // the window system's frame around it, if any, counts too
    const QSize tipSize = tip_->size().grownBy(tip_->windowHandle()->frameMargins());
    const QRect code = GlobalRect(code_);
    QScreen *screen = QGuiApplication::screenAt(pointer_.value_or(code.center()));
    if (!screen)
        screen = code_->screen();
    // Beside the whole window, title bar and borders included; move() places
    // a window's frame.
    tip_->move(PlaceTip(tipSize, code, code_->window()->frameGeometry(),
                        screen->availableGeometry(), pointer_));
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        askCompositorToPlace();
}

// On Wayland only the compositor knows where the window is, and a popup is
// placed by an xdg_positioner. Qt has no public API for one (up to 6.9, at
// least): its Wayland plugin reads these dynamic properties of the popup's
// window from Qt 6.8 on (QWaylandXdgSurface::setPopup); earlier ones, such
// as Debian 12's 6.4, ignore them and place it by Qt's default. Below the
// window, else flipped above it; slid sideways only, never up over the
// window and the pointer (Qt's default, which slides every way, would put
// it there near the bottom of the screen).
void DetailsTip::askCompositorToPlace()
{
    const QRect anchor(QPoint(0, 0), code_->window()->size());
    QWindow *popup = tip_->windowHandle();
    popup->setProperty("_q_waylandPopupAnchorRect", anchor);
    popup->setProperty("_q_waylandPopupAnchor",
                       QVariant::fromValue(Qt::Edges(Qt::BottomEdge | Qt::LeftEdge)));
    popup->setProperty("_q_waylandPopupGravity",
                       QVariant::fromValue(Qt::Edges(Qt::BottomEdge | Qt::RightEdge)));
    constexpr unsigned kSlideX = 1, kFlipY = 8; // xdg_positioner's constraint adjustments
    popup->setProperty("_q_waylandPopupConstraintAdjustment", kSlideX | kFlipY);
}

void DetailsTip::showForFocus()
{
    const bool open = isOpen();
    show(std::nullopt);
    forFocus_ = true;
    if (open && pointer_) { // opened for the pointer: move next to the code for the focus
        pointer_.reset();
        position();
    }
}

void DetailsTip::hide()
{
    forFocus_ = false;
    waitingForWindow_ = false;
    if (settle_)
        settle_->stop();
    if (escapeWatch_)
        escapeWatch_->stop();
    if (grace_)
        grace_->stop();
    if (tip_)
        tip_->hide();
}

bool DetailsTip::isOpen() const
{
    return tip_ && tip_->isVisible();
}

void DetailsTip::refresh()
{
    if (isOpen()) {
        tip_->showDetails(describe_());
        position(); // it may have grown
    }
}

// Open details would stand where the window was: out of sight while it moves,
// beside it again once it stays.
void DetailsTip::windowMoved()
{
    if (!isOpen() && !waitingForWindow_)
        return;
    if (!settle_) {
        settle_ = new QTimer(this);
        settle_->setSingleShot(true);
        settle_->setInterval(kSettleMilliseconds);
        connect(settle_, &QTimer::timeout, this, &DetailsTip::windowSettled);
    }
    waitingForWindow_ = true;
    if (grace_)
        grace_->stop();
    tip_->hide();
    settle_->start();
}

void DetailsTip::windowSettled()
{
    if (!waitingForWindow_ || !tip_)
        return;
    waitingForWindow_ = false;
    if (!forFocus_ && !code_->underMouse()) {
        hide(); // opened for the pointer, which has gone
        return;
    }
    tip_->showDetails(describe_());
    pointer_.reset(); // beside the code, wherever the pointer was
    position();
    tip_->show();
}

// The pointer has left the code or the tip: the tip waits a moment for it to
// arrive on the other, then closes unless it has.
void DetailsTip::pointerLeft()
{
    if (!isOpen() || forFocus_)
        return;
    if (!grace_) {
        grace_ = new QTimer(this);
        grace_->setSingleShot(true);
        grace_->setInterval(kGraceMilliseconds);
        connect(grace_, &QTimer::timeout, this, &DetailsTip::hideUnlessPointed);
    }
    grace_->start();
}

void DetailsTip::hideUnlessPointed()
{
    if (forFocus_ || code_->underMouse() || (tip_ && tip_->underMouse()))
        return;
    if (pointerOnTheWay()) { // however slowly it goes
        grace_->start();
        return;
    }
    hide();
}

// The pointer is in the strip between the code and the tip. X11 tells where
// the pointer is anywhere, over the title bar too; elsewhere (Wayland) the
// position is only known while the pointer is over the window.
bool DetailsTip::pointerOnTheWay() const
{
    const bool knownEverywhere = QGuiApplication::platformName() == QLatin1String("xcb");
    if (!tip_ || !(knownEverywhere || code_->window()->underMouse()))
        return false;
    const QRect code = GlobalRect(code_);
    const QRect tip = tip_->frameGeometry();
    const bool stacked = code.left() <= tip.right() && tip.left() <= code.right();
    const QRect between =
        stacked ? QRect(QPoint(std::max(code.left(), tip.left()), std::min(code.top(), tip.top())),
                        QPoint(std::min(code.right(), tip.right()),
                               std::max(code.bottom(), tip.bottom())))
                : QRect(QPoint(std::min(code.left(), tip.left()), std::max(code.top(), tip.top())),
                        QPoint(std::max(code.right(), tip.right()),
                               std::min(code.bottom(), tip.bottom())));
    return between.contains(QCursor::pos(code_->screen()));
}
