#include "shown_text.h"

#include "channels.h"
#include "utf8.h"

namespace {

constexpr std::size_t kShownLength = 20;

// Characters that show nothing of their own or turn the text around them:
// controls, marks of direction, joiners and other invisible ones, and codes
// that are no characters.
bool IsInvisible(char32_t code)
{
    return code < 0x20 || (code >= 0x7f && code <= 0x9f) || code == 0xad || code == 0x61c ||
           code == 0x180e || (code >= 0x200b && code <= 0x200f) ||
           (code >= 0x2028 && code <= 0x202e) || (code >= 0x2060 && code <= 0x206f) ||
           code == 0xfeff || (code >= 0xfdd0 && code <= 0xfdef) ||
           (code >= 0xfff9 && code <= 0xfffb) || (code & 0xfffe) == 0xfffe ||
           (code >= 0xe0000 && code <= 0xe007f);
}

// The piece of shown text for text[at...]: a character as it is, or one
// byte escaped. Returns how many bytes of `text` it stands for.
std::size_t NextPiece(std::string_view text, std::size_t at, std::string &piece)
{
    char32_t code = 0;
    const std::size_t length = Utf8Length(text, at, code);
    if (length > 0 && !IsInvisible(code)) {
        piece.assign(text.substr(at, length));
        return length;
    }
    const auto byte = static_cast<unsigned char>(text[at]);
    piece = "\\x";
    piece += kHexDigits[byte >> 4];
    piece += kHexDigits[byte & 0xf];
    return 1;
}

} // namespace

std::string Escaped(std::string_view text)
{
    std::string shown, piece;
    for (std::size_t at = 0; at < text.size();) {
        at += NextPiece(text, at, piece);
        shown += piece;
    }
    return shown;
}

std::string EscapedShort(std::string_view text, std::size_t most)
{
    std::string whole = Escaped(text);
    if (whole.size() <= most)
        return whole;
    std::string shown, piece;
    for (std::size_t at = 0; at < text.size();) {
        at += NextPiece(text, at, piece);
        if (shown.size() + piece.size() > most - 3)
            break;
        shown += piece;
    }
    return shown + "...";
}

std::string Shown(std::string_view text, bool cut)
{
    // The first kShownLength bytes, never cutting a character in two.
    std::string shown = "'", piece;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t length = NextPiece(text, at, piece);
        if (at + length > kShownLength)
            break;
        shown += piece;
        at += length;
    }
    if (cut || at < text.size())
        shown += "...";
    return shown + "'";
}
