#pragma once

#include "colour_types.h"
#include "line_syntax.h"

#include <cstddef>
#include <string>
#include <string_view>

// What one input line of colour codes held.
struct CodeLineResult
{
    LineKind kind = LineKind::Unusable;
    Rgb8 colour{};       // the code, when converted
    std::string problem; // why it is not usable, for the error report
};

// Reads one line of the code-to-inks direction (--inks), in pieces of any
// size: one colour code as ReadColourCode reads it (#rrggbb, rrggbb, #rgb,
// rgb(r, g, b), any case), with blanks and tabs around it, and in double
// quotes if wanted, as a spreadsheet quotes rgb(r, g, b) for its commas. The
// line is read whole, not cut into values: a code's own commas and blanks
// separate nothing. Blank lines hold no colour, as in the other direction;
// since '#' opens a code here, a comment is a line whose first '#' (after
// blanks) is followed by a blank, a tab, another '#' or nothing:
// "# brand colours", "## print", "#".
//
// Runs of blanks and tabs count as one blank (nothing in a code tells them
// apart), so a line keeps at most kLongestCode bytes whatever its length; a
// longer line is no code.
class CodeLineParser
{
  public:
    using Quick = Rgb8; // what the quick road gives
    using Result = CodeLineResult;
    static constexpr std::size_t kLongestCode = 64;

    // The common line, whole in [p, end): "#rrggbb" and a newline (CR LF
    // too). On success moves p past the newline; otherwise leaves p alone.
    static bool ReadQuick(const char *&p, const char *end, Rgb8 &code);

    void Feed(const char *begin, const char *end);
    // The line has ended; returns what it held and makes ready for the next.
    CodeLineResult Finish();

  private:
    void Take(char ch);

    bool blank_ = true;         // only blanks, tabs, carriage returns and separators so far
    bool pendingBlank_ = false; // blanks after the text kept so far
    HeldCarriageReturn carriageReturn_;
    bool cut_ = false; // longer than kLongestCode
    std::size_t length_ = 0;
    char text_[kLongestCode];
};

// What a colour code is written as, for messages: "#rrggbb, rrggbb, #rgb or
// rgb(r, g, b)".
extern const char kCodeForms[];

// Reads one code given whole (a line's text without its blanks around it,
// or a command-line argument): the code, or why it is none.
CodeLineResult ReadCodeText(std::string_view text, bool cut = false);
