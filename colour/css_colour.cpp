// CSS Color 4's functions, read as CSS reads them: the text is cut into
// tokens as CSS Syntax does (so `rgb(10%20%30%)` and `lab(50-20 30)` read
// as a browser reads them), then each function's grammar takes its tokens.
#include "css_colour.h"

#include "ascii_case.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace {

enum class TokenKind
{
    Number,
    Percentage,
    Dimension, // a number with a unit: "90deg"
    Ident,
    Comma,
    Slash,
    Close,
    End,
    Bad,
};

struct Token
{
    Token(TokenKind kind = TokenKind::Bad) : kind(kind) {} // NOLINT: a token of that kind
    TokenKind kind;
    double value = 0;
    std::string_view name; // an ident's text, a dimension's unit
};

bool IsDigit(char ch)
{
    return ch >= '0' && ch <= '9';
}

bool IsWhitespace(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\f';
}

bool IsNameStart(char ch)
{
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || ch == '_' ||
           static_cast<unsigned char>(ch) >= 0x80;
}

bool IsNameChar(char ch)
{
    return IsNameStart(ch) || IsDigit(ch) || ch == '-';
}

class Tokens
{
  public:
    explicit Tokens(std::string_view text) : text_(text) {}

    Token next()
    {
        while (!text_.empty() && IsWhitespace(text_.front()))
            text_.remove_prefix(1);
        if (text_.empty())
            return {TokenKind::End};
        const char ch = text_.front();
        if (startsNumber())
            return number();
        if (startsName()) {
            Token token{TokenKind::Ident};
            token.name = takeName();
            return token;
        }
        text_.remove_prefix(1);
        switch (ch) {
        case ',':
            return {TokenKind::Comma};
        case '/':
            return {TokenKind::Slash};
        case ')':
            return {TokenKind::Close};
        default:
            return {TokenKind::Bad};
        }
    }

  private:
    char at(std::size_t i) const { return i < text_.size() ? text_[i] : '\0'; }

    bool startsNumber() const
    {
        std::size_t i = (at(0) == '+' || at(0) == '-') ? 1 : 0;
        return IsDigit(at(i)) || (at(i) == '.' && IsDigit(at(i + 1)));
    }

    bool startsName() const
    {
        if (at(0) == '-')
            return IsNameStart(at(1)) || at(1) == '-';
        return IsNameStart(at(0));
    }

    std::string_view takeName()
    {
        std::size_t size = 0;
        while (size < text_.size() && IsNameChar(text_[size]))
            ++size;
        const std::string_view name = text_.substr(0, size);
        text_.remove_prefix(size);
        return name;
    }

    // CSS's number: a sign, digits, a fraction, an exponent; then a unit
    // or a percent sign makes it a dimension or a percentage.
    Token number()
    {
        std::size_t size = (at(0) == '+' || at(0) == '-') ? 1 : 0;
        while (IsDigit(at(size)))
            ++size;
        if (at(size) == '.' && IsDigit(at(size + 1))) {
            size += 2;
            while (IsDigit(at(size)))
                ++size;
        }
        bool exponentNegative = false;
        if (at(size) == 'e' || at(size) == 'E') {
            std::size_t digit = size + 1;
            if (at(digit) == '+' || at(digit) == '-')
                exponentNegative = at(digit++) == '-';
            if (IsDigit(at(digit))) {
                size = digit;
                while (IsDigit(at(size)))
                    ++size;
            } else {
                exponentNegative = false;
            }
        }
        std::string_view digits = text_.substr(0, size);
        text_.remove_prefix(size);
        const bool negative = digits.front() == '-';
        if (digits.front() == '+' || digits.front() == '-')
            digits.remove_prefix(1);
        Token token{TokenKind::Number};
        const auto parsed =
            std::from_chars(digits.data(), digits.data() + digits.size(), token.value);
        if (parsed.ec == std::errc::result_out_of_range)
            token.value = exponentNegative ? 0.0 : HUGE_VAL; // refused once converted
        else if (parsed.ec != std::errc() || parsed.ptr != digits.data() + digits.size())
            return {TokenKind::Bad};
        if (negative)
            token.value = -token.value;
        if (at(0) == '%') {
            text_.remove_prefix(1);
            token.kind = TokenKind::Percentage;
        } else if (startsName()) {
            token.kind = TokenKind::Dimension;
            token.name = takeName();
        }
        return token;
    }

    std::string_view text_;
};

bool IsNone(const Token &token)
{
    return token.kind == TokenKind::Ident && EqualsIgnoringAsciiCase(token.name, "none");
}

// What a component may be, and what 100 % is worth in it.
struct Slot
{
    bool number = true;
    bool percentage = true;
    double percentWorth = 1; // the value of 100 %
};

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

// Three components and whether an alpha was written.
struct Components
{
    double value[3] = {};
    bool alpha = false;
};

// One component: `none` (worth 0) where allowed, a hue, or what `slot`
// takes.
std::optional<double> ComponentOf(const Token &token, const Slot &slot, bool hue, bool noneAllowed)
{
    if (IsNone(token))
        return noneAllowed ? std::optional<double>(0.0) : std::nullopt;
    return hue ? HueOf(token) : ValueOf(token, slot);
}

// Reads the components after the function's "(", then the closing ")".
// The modern form separates them by blanks, allows `none` and takes an
// alpha after "/"; where `legacySlots` is given, a comma after the first
// component makes it the legacy form: commas between, no `none`, an alpha
// after a comma, each component as `legacySlots` says. `hueAt` is the
// component that is a hue, if any.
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

// The same rules for each function of one kind.
std::optional<Components> ReadModern(Tokens &tokens, const Slot slots[3], int hueAt = -1)
{
    return ReadComponents(tokens, slots, hueAt, nullptr);
}

double Clamped(double value, double low, double high)
{
    return std::min(std::max(value, low), high);
}

std::optional<CssColour> FromRgb(Tokens &tokens)
{
    constexpr Slot kChannel = {true, true, 255};
    const Slot slots[3] = {kChannel, kChannel, kChannel};
    // The legacy form takes three numbers or three percentages, not a mix.
    Tokens lookahead = tokens;
    const TokenKind first = lookahead.next().kind;
    const Slot legacy = {first == TokenKind::Number, first == TokenKind::Percentage, 255};
    const Slot legacySlots[3] = {legacy, legacy, legacy};
    const auto read = ReadComponents(tokens, slots, -1, legacySlots);
    if (!read)
        return std::nullopt;
    CssColour colour;
    colour.isSrgb = true;
    colour.srgb = {Clamped(read->value[0] / 255, 0, 1), Clamped(read->value[1] / 255, 0, 1),
                   Clamped(read->value[2] / 255, 0, 1)};
    colour.alpha = read->alpha;
    return colour;
}

std::optional<CssColour> FromHsl(Tokens &tokens)
{
    constexpr Slot kPart = {true, true, 100};
    const Slot slots[3] = {kPart, kPart, kPart};
    constexpr Slot kLegacyPart = {false, true, 100};
    const Slot legacySlots[3] = {kLegacyPart, kLegacyPart, kLegacyPart};
    const auto read = ReadComponents(tokens, slots, 0, legacySlots);
    if (!read)
        return std::nullopt;
    CssColour colour;
    colour.isSrgb = true;
    // A saturation below zero is taken as zero, for historical reasons.
    colour.srgb =
        SrgbFromHsl(read->value[0], std::max(read->value[1], 0.0) / 100, read->value[2] / 100);
    colour.alpha = read->alpha;
    return colour;
}

std::optional<CssColour> FromHwb(Tokens &tokens)
{
    constexpr Slot kPart = {true, true, 100};
    const Slot slots[3] = {kPart, kPart, kPart};
    const auto read = ReadModern(tokens, slots, 0);
    if (!read)
        return std::nullopt;
    CssColour colour;
    colour.isSrgb = true;
    colour.srgb = SrgbFromHwb(read->value[0], read->value[1] / 100, read->value[2] / 100);
    colour.alpha = read->alpha;
    return colour;
}

// lab() and lch(); `polar` for lch().
std::optional<CssColour> FromLab(Tokens &tokens, bool polar)
{
    constexpr Slot kLightness = {true, true, 100};
    constexpr Slot kAxis = {true, true, 125};
    constexpr Slot kChroma = {true, true, 150};
    const Slot slots[3] = {kLightness, polar ? kChroma : kAxis, kAxis};
    const auto read = ReadModern(tokens, slots, polar ? 2 : -1);
    if (!read)
        return std::nullopt;
    CssColour colour;
    colour.lab = {Clamped(read->value[0], 0, 100), read->value[1], read->value[2]};
    if (polar)
        RectangularFromPolar({colour.lab.L, std::max(read->value[1], 0.0), read->value[2]},
                             colour.lab.a, colour.lab.b);
    colour.alpha = read->alpha;
    return colour;
}

// oklab() and oklch().
std::optional<CssColour> FromOklab(Tokens &tokens, bool polar)
{
    constexpr Slot kLightness = {true, true, 1};
    constexpr Slot kAxis = {true, true, 0.4};
    const Slot slots[3] = {kLightness, kAxis, kAxis};
    const auto read = ReadModern(tokens, slots, polar ? 2 : -1);
    if (!read)
        return std::nullopt;
    OklabColour oklab = {Clamped(read->value[0], 0, 1), read->value[1], read->value[2]};
    if (polar)
        RectangularFromPolar({oklab.L, std::max(read->value[1], 0.0), read->value[2]}, oklab.a,
                             oklab.b);
    CssColour colour;
    colour.lab = LabFromOklab(oklab);
    colour.alpha = read->alpha;
    return colour;
}

std::optional<CssColour> FromColorFunction(Tokens &tokens)
{
    const Token space = tokens.next();
    if (space.kind != TokenKind::Ident)
        return std::nullopt;
    constexpr Slot kValue = {true, true, 1};
    const Slot slots[3] = {kValue, kValue, kValue};
    const auto read = ReadModern(tokens, slots);
    if (!read)
        return std::nullopt;
    const RgbValues rgb = {read->value[0], read->value[1], read->value[2]};
    const XyzColour xyz = {read->value[0], read->value[1], read->value[2]};
    CssColour colour;
    colour.alpha = read->alpha;
    if (EqualsIgnoringAsciiCase(space.name, "srgb")) {
        colour.isSrgb = true;
        colour.srgb = rgb;
    } else if (EqualsIgnoringAsciiCase(space.name, "srgb-linear")) {
        colour.lab = LabFromLinearSrgb(rgb);
    } else if (EqualsIgnoringAsciiCase(space.name, "display-p3")) {
        colour.lab = LabFromDisplayP3(rgb);
    } else if (EqualsIgnoringAsciiCase(space.name, "xyz-d50")) {
        colour.lab = LabFromXyzD50(xyz);
    } else if (EqualsIgnoringAsciiCase(space.name, "xyz") ||
               EqualsIgnoringAsciiCase(space.name, "xyz-d65")) {
        colour.lab = LabFromXyzD50(XyzD50FromD65(xyz));
    } else {
        return std::nullopt;
    }
    return colour;
}

bool Finite(const CssColour &colour)
{
    const double values[6] = {colour.srgb.r, colour.srgb.g, colour.srgb.b,
                              colour.lab.L,  colour.lab.a,  colour.lab.b};
    return std::all_of(values, values + 6, [](double v) { return std::isfinite(v); });
}

std::optional<CssColour> FromRgbFunction(Tokens &tokens)
{
    return FromRgb(tokens);
}
std::optional<CssColour> FromHslFunction(Tokens &tokens)
{
    return FromHsl(tokens);
}
std::optional<CssColour> FromLabFunction(Tokens &tokens)
{
    return FromLab(tokens, false);
}
std::optional<CssColour> FromLchFunction(Tokens &tokens)
{
    return FromLab(tokens, true);
}
std::optional<CssColour> FromOklabFunction(Tokens &tokens)
{
    return FromOklab(tokens, false);
}
std::optional<CssColour> FromOklchFunction(Tokens &tokens)
{
    return FromOklab(tokens, true);
}

// Each function by its name (its CSS alias too), and how it is read.
struct ColourFunction
{
    std::string_view name;
    std::optional<CssColour> (*read)(Tokens &tokens);
};

constexpr ColourFunction kFunctions[] = {
    {"rgb", FromRgbFunction},
    {"rgba", FromRgbFunction},
    {"hsl", FromHslFunction},
    {"hsla", FromHslFunction},
    {"hwb", FromHwb},
    {"lab", FromLabFunction},
    {"lch", FromLchFunction},
    {"oklab", FromOklabFunction},
    {"oklch", FromOklchFunction},
    {"color", FromColorFunction},
};

const ColourFunction *FunctionOf(std::string_view text)
{
    const std::size_t open = text.find('(');
    if (open == std::string_view::npos)
        return nullptr;
    for (const ColourFunction &function : kFunctions)
        if (EqualsIgnoringAsciiCase(text.substr(0, open), function.name))
            return &function;
    return nullptr;
}

} // namespace

bool OpensCssColourFunction(std::string_view text) noexcept
{
    return FunctionOf(text) != nullptr;
}

std::optional<CssColour> ReadCssColourFunction(std::string_view text) noexcept
{
    const ColourFunction *function = FunctionOf(text);
    if (!function)
        return std::nullopt;
    Tokens tokens(text.substr(text.find('(') + 1));
    std::optional<CssColour> colour = function->read(tokens);
    if (colour && !Finite(*colour))
        return std::nullopt;
    return colour;
}
