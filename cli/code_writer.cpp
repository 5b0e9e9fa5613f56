#include "code_writer.h"

#include "colour_update.h"
#include "output_buffer.h"

#include <algorithm>
#include <optional>
#include <string>

namespace {

char *WriteDecimal(char *out, unsigned value)
{
    if (value >= 100)
        *out++ = static_cast<char>('0' + value / 100);
    if (value >= 10)
        *out++ = static_cast<char>('0' + value / 10 % 10);
    *out++ = static_cast<char>('0' + value % 10);
    return out;
}

} // namespace

std::size_t WriteRgb(char *out, Rgb8 colour)
{
    char *p = out;
    std::memcpy(p, "rgb(", 4);
    p = WriteDecimal(p + 4, colour.r);
    std::memcpy(p, ", ", 2);
    p = WriteDecimal(p + 2, colour.g);
    std::memcpy(p, ", ", 2);
    p = WriteDecimal(p + 2, colour.b);
    std::memcpy(p, ")\n", 2);
    return static_cast<std::size_t>(p + 2 - out);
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
