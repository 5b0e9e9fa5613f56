// Any bytes as a colour code (CSS Color 4's functions above all): nothing
// undefined on the way (a NaN or an infinity reaching a level would be), and
// whatever reads as a colour is written in every form and read back as the
// same code (the functions' decimals may move a channel by one level).
#include "code_forms.h"
#include "colour_code.h"
#include "colour_spaces.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const auto read = ReadColourCodeWithAlpha(text);
    if (!read)
        return 0;
    if (read->lab && !(std::isfinite(read->lab->L) && std::isfinite(read->lab->a) &&
                       std::isfinite(read->lab->b)))
        std::abort();
    // The round trip holds for colours an eye could see: lab() and oklch()
    // clamp their lightness (0..100, 0..1), so a colour beyond white
    // (hsl(90 200% 50%)) cannot come back through them, and a channel of
    // -3e29 is written to two decimals of a number it dwarfs.
    const bool seeable =
        !read->lab || (read->lab->L >= 0 && read->lab->L <= 100 && std::fabs(read->lab->a) <= 200 &&
                       std::fabs(read->lab->b) <= 200 && OklabFromLab(*read->lab).L >= 0 &&
                       OklabFromLab(*read->lab).L <= 1);
    if (!seeable)
        return 0;
    for (const CodeForm form : kEveryCodeForm) {
        const auto again = ReadColourCodeWithAlpha(WrittenIn(form, read->colour, read->lab));
        if (!again)
            std::abort();
        const bool exact = form == CodeForm::Hex || form == CodeForm::Rgb;
        const int most = exact ? 0 : 1;
        if (std::abs(again->colour.r - read->colour.r) > most ||
            std::abs(again->colour.g - read->colour.g) > most ||
            std::abs(again->colour.b - read->colour.b) > most)
            std::abort();
    }
    return 0;
}
