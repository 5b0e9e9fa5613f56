#include "css_tokens.h"

#include <charconv>
#include <cmath>

namespace css_syntax {

namespace {

bool IsDigit(char ch)
{
    return ch >= '0' && ch <= '9';
}

bool IsWhitespace(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\f';
}

bool IsNameStart(char ch)
{
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || ch == '_' ||
           static_cast<unsigned char>(ch) >= 0x80;
}

bool IsNameChar(char ch)
{
    return IsNameStart(ch) || IsDigit(ch) || ch == '-';
}

} // namespace

Token Tokens::next()
{
    while (!text_.empty() && IsWhitespace(text_.front()))
        text_.remove_prefix(1);
    if (text_.empty())
        return {TokenKind::End};
    const char ch = text_.front();
    if (startsNumber())
        return number();
    if (startsName()) {
        Token token{TokenKind::Ident};
        token.name = takeName();
        return token;
    }
    text_.remove_prefix(1);
    switch (ch) {
    case ',':
        return {TokenKind::Comma};
    case '/':
        return {TokenKind::Slash};
    case ')':
        return {TokenKind::Close};
    default:
        return {TokenKind::Bad};
    }
}

bool Tokens::startsNumber() const
{
    std::size_t i = (at(0) == '+' || at(0) == '-') ? 1 : 0;
    return IsDigit(at(i)) || (at(i) == '.' && IsDigit(at(i + 1)));
}

bool Tokens::startsName() const
{
    if (at(0) == '-')
        return IsNameStart(at(1)) || at(1) == '-';
    return IsNameStart(at(0));
}

std::string_view Tokens::takeName()
{
    std::size_t size = 0;
    while (size < text_.size() && IsNameChar(text_[size]))
        ++size;
    const std::string_view name = text_.substr(0, size);
    text_.remove_prefix(size);
    return name;
}

// CSS's number: a sign, digits, a fraction, an exponent; then a unit or a
// percent sign makes it a dimension or a percentage.
Token Tokens::number()
{
    std::size_t size = (at(0) == '+' || at(0) == '-') ? 1 : 0;
    while (IsDigit(at(size)))
        ++size;
    if (at(size) == '.' && IsDigit(at(size + 1))) {
        size += 2;
        while (IsDigit(at(size)))
            ++size;
    }
    bool exponentNegative = false;
    if (at(size) == 'e' || at(size) == 'E') {
        std::size_t digit = size + 1;
        if (at(digit) == '+' || at(digit) == '-')
            exponentNegative = at(digit++) == '-';
        if (IsDigit(at(digit))) {
            size = digit;
            while (IsDigit(at(size)))
                ++size;
        } else {
            exponentNegative = false;
        }
    }
    std::string_view digits = text_.substr(0, size);
    text_.remove_prefix(size);
    const bool negative = digits.front() == '-';
    if (digits.front() == '+' || digits.front() == '-')
        digits.remove_prefix(1);
    Token token{TokenKind::Number};
    const auto parsed = std::from_chars(digits.data(), digits.data() + digits.size(), token.value);
    if (parsed.ec == std::errc::result_out_of_range)
        token.value = exponentNegative ? 0.0 : HUGE_VAL; // refused once converted
    else if (parsed.ec != std::errc() || parsed.ptr != digits.data() + digits.size())
        return {TokenKind::Bad};
    if (negative)
        token.value = -token.value;
    if (at(0) == '%') {
        text_.remove_prefix(1);
        token.kind = TokenKind::Percentage;
    } else if (startsName()) {
        token.kind = TokenKind::Dimension;
        token.name = takeName();
    }
    return token;
}

} // namespace css_syntax
