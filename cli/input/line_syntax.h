#pragma once

// The rules every input line follows, whichever way it is converted: what
// separates values, what quotes them, what makes a line blank, and the byte
// order mark that may open a file. One place, so that the quick road, the
// general reader and any later direction read lines alike.
#include <cstdint>
#include <string_view>

enum class ByteKind : std::uint8_t
{
    Text,      // part of a value
    Blank,     // blank or tab: separates values, any number of them
    Separator, // comma or semicolon: separates cells, so two in a row leave one empty
    Quote      // double quote: blanks and separators between two are part of the value
};

struct ByteKinds
{
    ByteKind kind[256] = {};
    constexpr ByteKinds() : kind()
    {
        kind[static_cast<unsigned char>(' ')] = kind[static_cast<unsigned char>('\t')] =
            ByteKind::Blank;
        kind[static_cast<unsigned char>(',')] = kind[static_cast<unsigned char>(';')] =
            ByteKind::Separator;
        kind[static_cast<unsigned char>('"')] = ByteKind::Quote;
    }
};
inline constexpr ByteKinds kByteKinds;

inline ByteKind KindOf(char ch)
{
    return kByteKinds.kind[static_cast<unsigned char>(ch)];
}

// A blank or a tab: what stands between values, and around a cell's text.
inline bool IsBlankOrTab(char ch)
{
    return ch == ' ' || ch == '\t';
}

inline std::string_view WithoutBlanksAround(std::string_view text)
{
    while (!text.empty() && IsBlankOrTab(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlankOrTab(text.back()))
        text.remove_suffix(1);
    return text;
}

// A blank line holds only these: blanks, tabs, carriage returns, and the
// separators of a spreadsheet's empty row (";;;").
inline bool IsBlankLineByte(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == ',' || ch == ';';
}

// UTF-8's byte order mark, which spreadsheets and Notepad put at the start of
// a file; skipped there.
inline constexpr std::string_view kByteOrderMark = "\xef\xbb\xbf";

// A carriage return that ends a piece of a line may be the end of the line
// (CR LF) or a byte of it: it is held back until the next piece, or the end
// of the line, decides.
class HeldCarriageReturn
{
  public:
    // Hands each byte of [begin, end) to `take`, but for a carriage return
    // at the end.
    template <typename Take> void feed(const char *begin, const char *end, Take &&take)
    {
        if (begin == end)
            return;
        if (held_) {
            held_ = false;
            take('\r'); // not the end of the line after all
        }
        if (end[-1] == '\r') {
            held_ = true;
            --end;
        }
        for (const char *p = begin; p != end; ++p)
            take(*p);
    }
    // The line has ended: a carriage return held back was its end.
    void endLine() { held_ = false; }

  private:
    bool held_ = false;
};

// What one input line is, and so how it is answered.
enum class LineKind
{
    Converted, // read and converted: its answer
    Unusable,  // meant to be converted but cannot be: a placeholder, and named on stderr
    NoColour,  // blank, or a comment: an empty line
    Header     // the column titles (--header): the answers' column title
};
