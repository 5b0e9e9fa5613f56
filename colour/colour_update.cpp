#include "colour_update.h"

#include "channels.h"
#include "read_percent.h"

std::string ColourCode(std::int32_t c, std::int32_t m, std::int32_t y, std::int32_t k,
                       bool safeColors)
{
    std::int32_t r = ChannelFromPercents(k, c);
    std::int32_t g = ChannelFromPercents(k, m);
    std::int32_t b = ChannelFromPercents(k, y);
    if (safeColors) {
        SnapToSafe(r);
        SnapToSafe(g);
        SnapToSafe(b);
    }
    return "#" + ByteToHex(r) + ByteToHex(g) + ByteToHex(b);
}

void UpdateColor(ColourForm &form)
{
    InputValid = true;
    const std::int32_t c = ReadPercent(form.FieldText(Ink::Cyan));
    const std::int32_t m = ReadPercent(form.FieldText(Ink::Magenta));
    const std::int32_t y = ReadPercent(form.FieldText(Ink::Yellow));
    const std::int32_t k = ReadPercent(form.FieldText(Ink::Black));
    if (!InputValid) {
        form.SetResultCaption(std::string(PlaceholderCode));
        return;
    }
    // The option matters only for a real code, so it is read only here.
    form.SetResultCaption(ColourCode(c, m, y, k, form.SafeColorsChecked()));
}
