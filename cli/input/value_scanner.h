#pragma once

#include "line_syntax.h"

#include <cstddef>
#include <string_view>

// Reads the shape of one line, in pieces of any size, by the rules of
// line_syntax.h: where its values are, which cells are empty, whether it is
// blank, whether it opens with '#', whether a quote is left open. A carriage
// return that ends the line is dropped. Each value's text (quotes taken
// away) goes to onValue as it ends; the direction that reads the values
// derives from this (InkLineParser). Memory stays a few bytes whatever the line's length:
// a value longer than the buffer is first offered to shorten, then cut.
class ValueScanner
{
  public:
    struct Shape
    {
        bool blank = true;          // only blanks, tabs, carriage returns and separators
        bool hashFirst = false;     // the first byte that is no blank or tab is '#'
        bool unclosedQuote = false; // the line ended inside double quotes
        bool quoted = false;        // it holds a double quote
        int values = 0;             // values and empty cells, in line order
        int firstMissing = -1;      // the place of the first empty cell, if any
    };

    virtual ~ValueScanner() = default;
    void feed(const char *begin, const char *end);
    // The line has ended; returns its shape and makes ready for the next.
    Shape finish();

  protected:
    static constexpr std::size_t kValueCapacity = 32;
    // The value at `index` (0 for the first) ended; `cut` says it was too
    // long to keep whole.
    virtual void onValue(int index, std::string_view text, bool cut) = 0;
    // The value in `text` has filled the buffer: may shorten it without
    // changing what it means. Nothing by default.
    virtual void shorten(char * /*text*/, std::size_t & /*length*/) {}

  private:
    void take(char ch);
    void append(char ch);
    void startValue();
    void endValue();
    void endCell();
    void missing();

    Shape shape_;
    bool started_ = false; // a byte other than blank or tab has been seen
    bool inValue_ = false;
    bool inQuotes_ = false;
    bool cellHasValue_ = false;
    bool sawSeparator_ = false;
    bool oneBlankAfter_ = false; // the value is followed by one blank so far
    HeldCarriageReturn carriageReturn_;
    char value_[kValueCapacity];
    std::size_t length_ = 0;
    bool cut_ = false;
};
