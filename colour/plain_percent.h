#pragma once

// The reader of a percentage as most are written, one to three plain digits
// ("7", "40", "100", "040"), for the readers that take such a value at once
// before any longer way: the four inks pasted together and the converter's
// values. Anything else (a sign, a blank, hexadecimal, a fourth digit) is no
// plain percentage: it goes the field's own way (ReadInkText), which reads
// each plain one as this does. The converter's quick roads read them the
// same way without a look at the end (plain_ink_line.h), which a test holds
// to this.
#include <cstddef>
#include <string_view>

// The plain percentage, 0 to 100, at the start of `text` and followed by no
// other digit: how many digits it takes, and its number in `value`; 0, and
// `value` untouched, when there is none.
inline std::size_t ReadPlainPercent(std::string_view text, unsigned &value)
{
    std::size_t digits = 0;
    unsigned number = 0;
    for (; digits < text.size(); ++digits) {
        const unsigned digit = static_cast<unsigned char>(text[digits]) - unsigned{'0'};
        if (digit > 9)
            break;
        if (digits == 3)
            return 0;
        number = number * 10 + digit;
    }
    if (digits == 0 || number > 100)
        return 0;
    value = number;
    return digits;
}
