#pragma once

// The text inside a CSS colour function cut into tokens as CSS Syntax cuts
// it, so that `rgb(10%20%30%)` and `lab(50-20 30)` read as a browser reads
// them; only the tokens the colour functions use, the rest are Bad.
#include <cstddef>
#include <string_view>

namespace css_syntax {

enum class TokenKind
{
    Number,
    Percentage,
    Dimension, // a number with a unit: "90deg"
    Ident,
    Comma,
    Slash,
    Close,
    End,
    Bad,
};

struct Token
{
    Token(TokenKind kind = TokenKind::Bad) : kind(kind) {} // NOLINT: a token of that kind
    TokenKind kind;
    double value = 0;
    std::string_view name; // an ident's text, a dimension's unit
};

// The tokens of a text, one at a time; a copy reads ahead without moving
// the original.
class Tokens
{
  public:
    explicit Tokens(std::string_view text) : text_(text) {}

    // The next token, blanks before it skipped; End once the text is read.
    Token next();

  private:
    char at(std::size_t i) const { return i < text_.size() ? text_[i] : '\0'; }
    bool startsNumber() const;
    bool startsName() const;
    std::string_view takeName();
    Token number();

    std::string_view text_;
};

} // namespace css_syntax
