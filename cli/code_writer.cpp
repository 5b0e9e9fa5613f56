#include "code_writer.h"

#include "colour_update.h"
#include "output_buffer.h"

#include <algorithm>
#include <optional>
#include <string>

// A call of its own, as before WriteInForm: inlined there, its registers
// would be saved for every other form too.
[[gnu::noinline]] std::size_t WriteRgb(char *out, Rgb8 colour)
{
    char *end = WriteRgbFunction(out, colour);
    *end++ = '\n';
    return static_cast<std::size_t>(end - out);
}

std::size_t WriteInForm(char *out, CodeForm form, Rgb8 colour, const LabColour *lab)
{
    if (form == CodeForm::Hex)
        return WriteCode(out, colour);
    if (form == CodeForm::Rgb)
        return WriteRgb(out, colour);
    const std::string text =
        WrittenIn(form, colour, lab ? std::optional<LabColour>(*lab) : std::nullopt);
    // The longest, color(display-p3 -0.1234 -0.1234 -0.1234), is 43 bytes.
    const std::size_t size = std::min(text.size(), std::size_t{OutputBuffer::kReserveLimit} - 1);
    std::memcpy(out, text.data(), size);
    out[size] = '\n';
    return size + 1;
}

std::size_t WritePlaceholder(char *out)
{
    std::memcpy(out, kPlaceholderCode.data(), kPlaceholderCode.size());
    out[kPlaceholderCode.size()] = '\n';
    return kPlaceholderCode.size() + 1;
}
