#include "lone_code.h"

#include "colour_code.h"
#include "line_syntax.h"
#include "shown_text.h"

bool IsLoneHashCode(std::string_view text)
{
    text = WithoutBlanksAround(text);
    return text.size() > 1 && text[0] == '#' && ReadColourCode(text).has_value();
}

std::string LoneCodeProblem(std::string_view text)
{
    return Escaped(WithoutBlanksAround(text)) +
           " is a colour code; huebox-convert --inks gives its inks";
}
