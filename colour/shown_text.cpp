#include "shown_text.h"

#include "channels.h"

namespace {

constexpr std::size_t kShownLength = 20;

} // namespace

std::string Escaped(std::string_view text)
{
    std::string shown;
    for (const char byte : text) {
        const auto ch = static_cast<unsigned char>(byte);
        if (ch >= 0x20 && ch < 0x7f) {
            shown += static_cast<char>(ch);
        } else {
            shown += "\\x";
            shown += kHexDigits[ch >> 4];
            shown += kHexDigits[ch & 0xf];
        }
    }
    return shown;
}

std::string Shown(std::string_view text, bool cut)
{
    std::string shown = "'" + Escaped(text.substr(0, kShownLength));
    if (cut || text.size() > kShownLength)
        shown += "...";
    return shown + "'";
}
