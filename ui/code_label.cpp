#include "code_label.h"

#include <QFocusEvent>
#include <QMouseEvent>

CodeLabel::CodeLabel(QWidget *parent) : QLabel(parent)
{
    setSelectable(false);
}

void CodeLabel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && !hasFocus()) {
        setSelectable(true);
        setFocus(Qt::MouseFocusReason); // so that Ctrl+C reaches it
    }
    QLabel::mousePressEvent(event);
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
