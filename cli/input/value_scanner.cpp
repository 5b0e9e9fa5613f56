#include "value_scanner.h"

#include "line_syntax.h"

void ValueScanner::feed(const char *begin, const char *end)
{
    carriageReturn_.feed(begin, end, [this](char ch) { take(ch); });
}

void ValueScanner::take(char ch)
{
    if (shape_.blank && !IsBlankLineByte(ch))
        shape_.blank = false;
    if (!started_ && ch != ' ' && ch != '\t') {
        started_ = true;
        shape_.hashFirst = ch == '#';
    }
    if (oneBlankAfter_) {
        oneBlankAfter_ = false;
        if (ch == '%') { // "46 %", as French typography writes it
            append(ch);
            return;
        }
        endValue();
    }
    if (inQuotes_) {
        if (ch == '"')
            inQuotes_ = false;
        else
            append(ch);
        return;
    }
    switch (KindOf(ch)) {
    case ByteKind::Blank:
        if (inValue_ && ch == ' ')
            oneBlankAfter_ = true; // the value ends unless a '%' follows
        else if (inValue_)
            endValue();
        break;
    case ByteKind::Separator:
        endCell();
        sawSeparator_ = true;
        break;
    case ByteKind::Quote:
        shape_.quoted = true;
        startValue();
        inQuotes_ = true;
        break;
    case ByteKind::Text:
        startValue();
        append(ch);
        break;
    }
}

void ValueScanner::startValue()
{
    if (inValue_)
        return;
    inValue_ = true;
    cellHasValue_ = true;
}

void ValueScanner::append(char ch)
{
    if (length_ == kValueCapacity) {
        shorten(value_, length_);
        if (length_ == kValueCapacity) {
            cut_ = true; // no value this long means anything, whatever follows
            return;
        }
    }
    value_[length_++] = ch;
}

void ValueScanner::endValue()
{
    inValue_ = false;
    if (length_ == 0 && !cut_) {
        missing(); // "" is an empty cell too
    } else {
        onValue(shape_.values++, std::string_view(value_, length_), cut_);
    }
    length_ = 0;
    cut_ = false;
}

void ValueScanner::endCell()
{
    if (inValue_)
        endValue();
    if (!cellHasValue_)
        missing();
    cellHasValue_ = false;
}

void ValueScanner::missing()
{
    if (shape_.firstMissing < 0)
        shape_.firstMissing = shape_.values;
    ++shape_.values;
}

ValueScanner::Shape ValueScanner::finish()
{
    carriageReturn_.endLine();
    shape_.unclosedQuote = inQuotes_;
    if (inValue_)
        endValue();
    if (sawSeparator_ && !cellHasValue_)
        missing(); // a separator at the end of the line
    const Shape shape = shape_;
    shape_ = Shape();
    started_ = inValue_ = inQuotes_ = cellHasValue_ = sawSeparator_ = oneBlankAfter_ = false;
    return shape;
}
