#include "ink_field.h"

InkField::InkField(QWidget *parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::cursorPositionChanged, this, [this](int, int position) {
        if (position > text().size())
            setCursorPosition(text().size());
    });
}
