#include "code_forms.h"

#include "ascii_case.h"
#include "colour_spaces.h"

#include <charconv>
#include <cmath>

namespace {

// `value` with at most `decimals` places, without trailing zeros ("58.09",
// "-61.7", "0"); no locale is involved.
std::string Decimal(double value, int decimals)
{
    char text[64];
    const auto written =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    std::string number(text, written.ptr);
    if (number.find('.') != std::string::npos) {
        number.erase(number.find_last_not_of('0') + 1);
        if (number.back() == '.')
            number.pop_back();
    }
    if (number == "-0")
        number = "0";
    return number;
}

struct FormKey
{
    CodeForm form;
    std::string_view key;
};

constexpr FormKey kKeys[] = {{CodeForm::Hex, "hex"},
                             {CodeForm::Rgb, "rgb"},
                             {CodeForm::Lab, "lab"},
                             {CodeForm::Oklch, "oklch"},
                             {CodeForm::DisplayP3, "p3"}};

} // namespace

std::optional<CodeForm> CodeFormFromKey(std::string_view key)
{
    for (const FormKey &entry : kKeys)
        if (EqualsIgnoringAsciiCase(key, entry.key))
            return entry.form;
    return std::nullopt;
}

std::string_view CodeFormKey(CodeForm form)
{
    for (const FormKey &entry : kKeys)
        if (entry.form == form)
            return entry.key;
    return {};
}

std::string WrittenIn(CodeForm form, Rgb8 code, const std::optional<LabColour> &lab)
{
    if (form == CodeForm::Hex)
        return CodeOf(code);
    if (form == CodeForm::Rgb)
        return RgbFunction(code);
    const LabColour colour =
        lab ? *lab : LabFromSrgb({code.r / 255.0, code.g / 255.0, code.b / 255.0});
    if (form == CodeForm::Lab)
        return "lab(" + Decimal(colour.L, 2) + " " + Decimal(colour.a, 2) + " " +
               Decimal(colour.b, 2) + ")";
    if (form == CodeForm::Oklch) {
        const OklabColour oklab = OklabFromLab(colour);
        const PolarColour polar = PolarFromRectangular(oklab.L, oklab.a, oklab.b);
        // A grey's hue means nothing; CSS calls it powerless.
        const bool grey = std::round(polar.C * 10000) == 0;
        return "oklch(" + Decimal(polar.L, 4) + " " + Decimal(polar.C, 5) + " " +
               (grey ? std::string("0") : Decimal(polar.h, 2)) + ")";
    }
    const RgbValues p3 = DisplayP3FromLab(colour);
    return "color(display-p3 " + Decimal(p3.r, 4) + " " + Decimal(p3.g, 4) + " " +
           Decimal(p3.b, 4) + ")";
}
