#include "colour_update.h"

#include "channels.h"
#include "read_percent.h"

Rgb8 ScreenColour(std::int32_t c, std::int32_t m, std::int32_t y, std::int32_t k, bool safeColors)
{
    std::int32_t r = ChannelFromPercents(k, c);
    std::int32_t g = ChannelFromPercents(k, m);
    std::int32_t b = ChannelFromPercents(k, y);
    if (safeColors) {
        SnapToSafe(r);
        SnapToSafe(g);
        SnapToSafe(b);
    }
    return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
            static_cast<std::uint8_t>(b)};
}

std::string ColourCode(std::int32_t c, std::int32_t m, std::int32_t y, std::int32_t k,
                       bool safeColors)
{
    return CodeOf(ScreenColour(c, m, y, k, safeColors));
}

void UpdateColor(ColourForm &form)
{
    InputValid = true;
    const std::int32_t c = ReadPercent(form.FieldText(Ink::Cyan));
    const std::int32_t m = ReadPercent(form.FieldText(Ink::Magenta));
    const std::int32_t y = ReadPercent(form.FieldText(Ink::Yellow));
    const std::int32_t k = ReadPercent(form.FieldText(Ink::Black));
    if (!InputValid) {
        form.SetResultColour(std::nullopt);
        form.SetResultCaption(std::string(kPlaceholderCode));
        return;
    }
    // The option matters only for a real code, so it is read only here.
    const Rgb8 screen = ScreenColour(c, m, y, k, form.SafeColorsChecked());
    form.SetResultColour(
        ShownColour{InkMix{static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(m),
                           static_cast<std::uint8_t>(y), static_cast<std::uint8_t>(k)},
                    screen});
    form.SetResultCaption(CodeOf(screen));
}
