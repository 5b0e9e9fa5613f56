#include "code_label.h"

#include "contrast.h"
#include "own_copy.h"

#include <QApplication>
#include <QClipboard>
#include <QColor>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

bool IsMenuKey(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Menu ||
           (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier);
}

// The keys the focused code answers itself, ahead of any window shortcut.
bool IsCodeKey(const QKeyEvent *event)
{
    return event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Paste) ||
           event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo) ||
           IsMenuKey(event) || event->key() == Qt::Key_Escape;
}

} // namespace

CodeLabel::CodeLabel(QWidget *parent) : QLabel(parent)
{
    setSelectable(false);
}

bool CodeLabel::showsColour() const
{
    return QColor::isValidColorName(text()); // not the placeholder
}

void CodeLabel::copyCode()
{
    if (!showsColour()) {
        emit nothingToCopy();
        return;
    }
    CopyFromWindow(text());
    emit codeCopied(text());
}

void CodeLabel::takeKeyboardFocus()
{
    const bool already = keyboardFocused_ && hasFocus();
    keyboardFocused_ = true;
    update(); // the focus mark
    if (already)
        emit focusKeyRepeated();
    if (hasFocus())
        emit keyboardFocusEntered();
    else
        setFocus(Qt::ShortcutFocusReason);
}

void CodeLabel::becomeSelectable()
{
    keyboardFocused_ = false;
    update(); // no focus mark for the mouse
    setSelectable(true);
    setFocus(Qt::MouseFocusReason); // so that Ctrl+C reaches it
}

bool CodeLabel::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        if (IsCodeKey(static_cast<QKeyEvent *>(event))) {
            event->accept();
            return true;
        }
        break;
    case QEvent::ContextMenu: // the Menu key, as the window system reports it
        if (static_cast<QContextMenuEvent *>(event)->reason() == QContextMenuEvent::Keyboard) {
            emit keyboardMenuRequested(keyboardMenuPosition());
            return true;
        }
        break;
    default:
        break;
    }
    return QLabel::event(event);
}

void CodeLabel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && !selectable_) {
        if (showsColour()) { // a click or a drag: the next event tells
            pressPending_ = true;
            pressPosition_ = event->position().toPoint();
            event->accept();
            return;
        }
        becomeSelectable();
    }
    QLabel::mousePressEvent(event);
}

void CodeLabel::mouseMoveEvent(QMouseEvent *event)
{
    if (pressPending_) {
        if ((event->position().toPoint() - pressPosition_).manhattanLength() >=
            QApplication::startDragDistance()) {
            pressPending_ = false;
            emit colourDragRequested();
        }
        return;
    }
    QLabel::mouseMoveEvent(event);
}

void CodeLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (pressPending_) {
        pressPending_ = false;
        becomeSelectable();
        return;
    }
    QLabel::mouseReleaseEvent(event);
}

void CodeLabel::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Copy)) {
        if (selectable_ && hasSelectedText()) {
            OwnCopyScope own;
            QLabel::keyPressEvent(event); // the part selected
        } else
            copyCode();
        event->accept();
    } else if (event->matches(QKeySequence::Paste)) {
        emit pasteRequested();
        event->accept();
    } else if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)) {
        emit undoRequested(event->matches(QKeySequence::Redo));
        event->accept();
    } else if (IsMenuKey(event)) {
        // The window system may already have opened the menu for the Menu key.
        if (!QApplication::activePopupWidget())
            emit keyboardMenuRequested(keyboardMenuPosition());
        event->accept();
    } else if (event->key() == Qt::Key_Escape) {
        emit escapePressed();
        event->accept();
    } else {
        QLabel::keyPressEvent(event);
    }
}

void CodeLabel::focusInEvent(QFocusEvent *event)
{
    QLabel::focusInEvent(event);
    update(); // the focus mark
    // Back from another window or from the code's own menu: as it was left.
    if (keyboardFocused_ && event->reason() != Qt::MouseFocusReason)
        emit keyboardFocusEntered();
}

void CodeLabel::focusOutEvent(QFocusEvent *event)
{
    QLabel::focusOutEvent(event);
    update();                                    // the focus mark
    if (event->reason() == Qt::PopupFocusReason) // its context menu keeps the selection
        return;
    setSelectable(false);
    if (event->reason() != Qt::ActiveWindowFocusReason) // the focus comes back with the window
        keyboardFocused_ = false;
    emit focusLeft();
}

// Selectable, the label takes the focus on a click (never by Tab); at rest it
// takes no focus at all, since any focus policy makes QLabel lay its text out
// through a text document as well. The focus key gives it the focus all the
// same: a policy only says which ways the focus may come by itself.
void CodeLabel::setSelectable(bool selectable)
{
    selectable_ = selectable;
    setTextInteractionFlags(selectable ? Qt::TextSelectableByMouse : Qt::NoTextInteraction);
    setFocusPolicy(selectable ? Qt::ClickFocus : Qt::NoFocus);
}

// The focus mark: a line around the code in the palette's highlight, or
// where that stands out too little from the window (under 3:1), in its text
// colour. Drawn only while the keyboard brought the focus (F6, a paste), so
// the label at rest, and clicked to select its text, looks as it did.
void CodeLabel::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (!hasFocus() || !keyboardFocused_)
        return;
    const auto rgb = [](const QColor &c) {
        return Rgb8{static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                    static_cast<std::uint8_t>(c.blue())};
    };
    const QColor background = palette().color(QPalette::Window);
    QColor mark = palette().color(QPalette::Highlight);
    if (ContrastRatio(rgb(mark), rgb(background)) < 3)
        mark = palette().color(QPalette::WindowText);
    QPainter painter(this);
    painter.setPen(QPen(mark, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}
