#include "ink_text.h"

#include "integer_syntax.h"
#include "read_percent.h"

#include <vector>

InkText ReadInkText(std::string_view text)
{
    InkText read;
    read.number = ParseInteger(text);
    if (text.empty())
        read.problem = InkTextProblem::Empty;
    else if (!read.number)
        read.problem = InkTextProblem::NotANumber;
    else if (!IsPercent(*read.number))
        read.problem = InkTextProblem::OutOfRange;
    return read;
}

const char *InkLetter(Ink ink)
{
    static constexpr const char *kLetters[] = {"C", "M", "Y", "K"};
    return kLetters[static_cast<int>(ink)];
}

namespace {

// "K", "C and K", "C, M and K".
std::string LetterList(const std::vector<const char *> &letters)
{
    std::string list;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        if (i > 0)
            list += i + 1 == letters.size() ? " and " : ", ";
        list += letters[i];
    }
    return list;
}

} // namespace

InkFields ReadInkFields(const std::array<std::string_view, 4> &texts)
{
    std::vector<const char *> empty, unusable;
    std::uint8_t values[4] = {};
    for (int i = 0; i < 4; ++i) {
        const InkText read = ReadInkText(texts[i]);
        const char *letter = InkLetter(static_cast<Ink>(i));
        if (read.problem == InkTextProblem::None)
            values[i] = static_cast<std::uint8_t>(*read.number);
        else
            (read.problem == InkTextProblem::Empty ? empty : unusable).push_back(letter);
    }
    InkFields fields;
    if (empty.empty() && unusable.empty()) {
        fields.inks = InkMix{values[0], values[1], values[2], values[3]};
        return fields;
    }
    std::string parts;
    if (!empty.empty())
        parts = LetterList(empty) + (empty.size() == 1 ? " is empty" : " are empty");
    if (!unusable.empty()) {
        if (!parts.empty())
            parts += "; ";
        parts +=
            LetterList(unusable) + (unusable.size() == 1 ? " is not a whole number from 0 to 100"
                                                         : " are not whole numbers from 0 to 100");
    }
    fields.missing = "No colour yet: " + parts + ".";
    return fields;
}
