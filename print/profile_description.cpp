#include "profile_description.h"

#include "utf8.h"

#include <cstdint>
#include <vector>

namespace print_internal {

namespace {

constexpr char32_t kReplacement = 0xfffd;

// Bytes, read as UTF-8 when they all form it, else as Latin-1.
std::string FromBytes(const std::string &bytes)
{
    bool utf8 = true;
    char32_t code;
    for (std::size_t at = 0; at < bytes.size() && utf8;) {
        const std::size_t length = Utf8Length(bytes, at, code);
        utf8 = length > 0;
        at += length;
    }
    if (utf8)
        return bytes;
    std::string text;
    for (const char byte : bytes)
        AppendUtf8(text, static_cast<unsigned char>(byte));
    return text;
}

// UTF-16 code units (or whole code points, where wchar_t holds them), pairs
// of surrogates joined (LittleCMS 2.14 joins them itself; others may not).
std::string FromUnits(const std::vector<std::uint32_t> &units)
{
    std::string text;
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t code = units[i];
        if (code >= 0xd800 && code <= 0xdbff && i + 1 < units.size() && units[i + 1] >= 0xdc00 &&
            units[i + 1] <= 0xdfff) {
            code = 0x10000 + ((code - 0xd800) << 10) + (units[i + 1] - 0xdc00);
            ++i;
        } else if ((code >= 0xd800 && code <= 0xdfff) || code > 0x10ffff) {
            code = kReplacement;
        }
        AppendUtf8(text, code);
    }
    return text;
}

} // namespace

std::string ProfileDescription(cmsHPROFILE profile)
{
    const cmsUInt32Number size =
        cmsGetProfileInfo(profile, cmsInfoDescription, "en", "US", nullptr, 0);
    if (size < sizeof(wchar_t))
        return "";
    std::vector<wchar_t> wide(size / sizeof(wchar_t) + 1, L'\0');
    cmsGetProfileInfo(profile, cmsInfoDescription, "en", "US", wide.data(),
                      static_cast<cmsUInt32Number>(wide.size() * sizeof(wchar_t)));
    // An ICC v2 description's bytes reach us widened from char, so signed
    // where char is: -23 for Latin-1's 0xe9.
    std::vector<std::uint32_t> units;
    bool bytes = true;
    for (const wchar_t unit : wide) {
        if (unit == L'\0')
            break;
        const auto value = static_cast<long>(unit);
        units.push_back(value < 0 ? static_cast<std::uint32_t>(value & 0xff)
                                  : static_cast<std::uint32_t>(value));
        bytes = bytes && value >= -128 && value <= 0xff;
    }
    std::string text;
    if (bytes) {
        // Bytes above 0x7f: UTF-8 where they form it, else Latin-1; both
        // read ASCII alike.
        std::string raw;
        for (const std::uint32_t unit : units)
            raw += static_cast<char>(unit);
        text = FromBytes(raw);
    } else {
        text = FromUnits(units);
    }
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

} // namespace print_internal
