#pragma once

#include "code_text.h"
#include "colour_types.h"
#include "line_syntax.h"

#include <cstddef>
#include <string_view>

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
    static bool readQuick(const char *&p, const char *end, Rgb8 &code);

    void feed(const char *begin, const char *end);
    // The line has ended; returns what it held and makes ready for the next.
    CodeLineResult finish();

  private:
    void take(char ch);

    bool blank_ = true;         // only blanks, tabs, carriage returns and separators so far
    bool pendingBlank_ = false; // blanks after the text kept so far
    HeldCarriageReturn carriageReturn_;
    bool cut_ = false; // longer than kLongestCode
    std::size_t length_ = 0;
    char text_[kLongestCode];
};
