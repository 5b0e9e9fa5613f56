#include "line_scanner.h"

#include "line_syntax.h"

void LineScanner::Feed(const char *begin, const char *end)
{
    carriageReturn_.Feed(begin, end, [this](char ch) { Take(ch); });
}

void LineScanner::Take(char ch)
{
    if (shape_.blank && !IsBlankLineByte(ch))
        shape_.blank = false;
    if (!started_ && ch != ' ' && ch != '\t') {
        started_ = true;
        shape_.hashFirst = ch == '#';
    }
    if (inQuotes_) {
        if (ch == '"')
            inQuotes_ = false;
        else
            Append(ch);
        return;
    }
    switch (KindOf(ch)) {
    case ByteKind::Blank:
        if (inValue_)
            EndValue();
        break;
    case ByteKind::Separator:
        EndCell();
        sawSeparator_ = true;
        break;
    case ByteKind::Quote:
        StartValue();
        inQuotes_ = true;
        break;
    case ByteKind::Text:
        StartValue();
        Append(ch);
        break;
    }
}

void LineScanner::StartValue()
{
    if (inValue_)
        return;
    inValue_ = true;
    cellHasValue_ = true;
}

void LineScanner::Append(char ch)
{
    if (length_ == kValueCapacity) {
        Shorten(value_, length_);
        if (length_ == kValueCapacity) {
            cut_ = true; // no value this long means anything, whatever follows
            return;
        }
    }
    value_[length_++] = ch;
}

void LineScanner::EndValue()
{
    inValue_ = false;
    if (length_ == 0 && !cut_) {
        Missing(); // "" is an empty cell too
    } else {
        OnValue(shape_.values++, std::string_view(value_, length_), cut_);
    }
    length_ = 0;
    cut_ = false;
}

void LineScanner::EndCell()
{
    if (inValue_)
        EndValue();
    if (!cellHasValue_)
        Missing();
    cellHasValue_ = false;
}

void LineScanner::Missing()
{
    if (shape_.firstMissing < 0)
        shape_.firstMissing = shape_.values;
    ++shape_.values;
}

LineScanner::Shape LineScanner::Finish()
{
    carriageReturn_.EndLine();
    shape_.unclosedQuote = inQuotes_;
    if (inValue_)
        EndValue();
    if (sawSeparator_ && !cellHasValue_)
        Missing(); // a separator at the end of the line
    const Shape shape = shape_;
    shape_ = Shape();
    started_ = inValue_ = inQuotes_ = cellHasValue_ = sawSeparator_ = false;
    return shape;
}
