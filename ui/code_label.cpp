#include "code_label.h"

#include <QApplication>
#include <QColor>
#include <QFocusEvent>
#include <QMouseEvent>

CodeLabel::CodeLabel(QWidget *parent) : QLabel(parent)
{
    setSelectable(false);
}

bool CodeLabel::showsColour() const
{
    return QColor::isValidColorName(text()); // not the placeholder
}

void CodeLabel::becomeSelectable()
{
    setSelectable(true);
    setFocus(Qt::MouseFocusReason); // so that Ctrl+C reaches it
}

void CodeLabel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && !hasFocus()) {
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

void CodeLabel::focusOutEvent(QFocusEvent *event)
{
    QLabel::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason) // its context menu keeps the selection
        setSelectable(false);
}

// Selectable, the label takes the focus on a click (never by Tab); at rest it
// takes no focus at all, since any focus policy makes QLabel lay its text out
// through a text document as well.
void CodeLabel::setSelectable(bool selectable)
{
    setTextInteractionFlags(selectable ? Qt::TextSelectableByMouse : Qt::NoTextInteraction);
    setFocusPolicy(selectable ? Qt::ClickFocus : Qt::NoFocus);
}
