#include "css_components.h"

#include "ascii_case.h"

namespace css_syntax {

namespace {

bool IsNone(const Token &token)
{
    return token.kind == TokenKind::Ident && EqualsIgnoringAsciiCase(token.name, "none");
}

// A hue: a number of degrees or an angle; nothing for anything else.
std::optional<double> HueOf(const Token &token)
{
    if (token.kind == TokenKind::Number)
        return token.value;
    if (token.kind != TokenKind::Dimension)
        return std::nullopt;
    constexpr double kPi = 3.14159265358979323846;
    if (EqualsIgnoringAsciiCase(token.name, "deg"))
        return token.value;
    if (EqualsIgnoringAsciiCase(token.name, "grad"))
        return token.value * 0.9;
    if (EqualsIgnoringAsciiCase(token.name, "rad"))
        return token.value * 180 / kPi;
    if (EqualsIgnoringAsciiCase(token.name, "turn"))
        return token.value * 360;
    return std::nullopt;
}

std::optional<double> ValueOf(const Token &token, const Slot &slot)
{
    if (slot.number && token.kind == TokenKind::Number)
        return token.value;
    if (slot.percentage && token.kind == TokenKind::Percentage)
        return token.value / 100 * slot.percentWorth;
    return std::nullopt;
}

// One component: `none` (worth 0) where allowed, a hue, or what `slot`
// takes.
std::optional<double> ComponentOf(const Token &token, const Slot &slot, bool hue, bool noneAllowed)
{
    if (IsNone(token))
        return noneAllowed ? std::optional<double>(0.0) : std::nullopt;
    return hue ? HueOf(token) : ValueOf(token, slot);
}

} // namespace

std::optional<Components> ReadComponents(Tokens &tokens, const Slot slots[3], int hueAt,
                                         const Slot *legacySlots)
{
    const Token first = tokens.next();
    Token token = tokens.next();
    const bool legacy = token.kind == TokenKind::Comma;
    if (legacy && !legacySlots)
        return std::nullopt;
    const Slot *used = legacy ? legacySlots : slots;
    Components read;
    for (int i = 0; i < 3; ++i) {
        if (i > 0 && legacy) {
            if (token.kind != TokenKind::Comma)
                return std::nullopt;
            token = tokens.next();
        }
        const std::optional<double> value =
            ComponentOf(i == 0 ? first : token, used[i], i == hueAt, !legacy);
        if (!value)
            return std::nullopt;
        read.value[i] = *value;
        if (i > 0)
            token = tokens.next();
    }
    if (token.kind == (legacy ? TokenKind::Comma : TokenKind::Slash)) {
        constexpr Slot kAlpha = {true, true, 1};
        if (!ComponentOf(tokens.next(), kAlpha, false, !legacy))
            return std::nullopt;
        read.alpha = true;
        token = tokens.next();
    }
    if (token.kind != TokenKind::Close || tokens.next().kind != TokenKind::End)
        return std::nullopt;
    return read;
}

} // namespace css_syntax
