#include "ink_field.h"

InkField::InkField(QWidget *parent) : QLineEdit(parent) {}

bool InkField::event(QEvent *event)
{
    if (cursorPosition() > text().size())
        setCursorPosition(text().size());
    return QLineEdit::event(event);
}
