#pragma once

#include "colour_types.h"
#include "written_code.h" // CodeOf: the code the caption shows

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The code shown while any ink field is empty or not a percentage.
inline constexpr std::string_view kPlaceholderCode = "#------";

// The colour an update found: the inks the fields hold and the screen
// colour the code shows (snapped when "safe colors" is ticked).
struct ShownColour
{
    InkMix inks;
    Rgb8 screen;
};

// What the colour update needs of the window: the four field texts, the
// "safe colors" option and the result caption. The main window implements it;
// tests use a stand-in.
class ColourForm
{
  public:
    virtual std::string FieldText(Ink ink) const = 0;
    virtual bool SafeColorsChecked() const = 0;
    // The window leaves its label alone when the caption is already shown.
    virtual void SetResultCaption(const std::string &caption) = 0;
    // Just before the caption: the colour behind it, or nothing with the
    // placeholder, for a window that shows more of it on demand than the
    // code (so that nothing reads the fields or the caption back).
    virtual void SetResultColour(const std::optional<ShownColour> &) {}

  protected:
    ~ColourForm() = default;
};

// The screen colour of usable percentages, each channel snapped to the
// web-safe levels when safeColors is set.
Rgb8 ScreenColour(std::int32_t c, std::int32_t m, std::int32_t y, std::int32_t k, bool safeColors);

// "#rrggbb" for usable percentages, with each channel snapped to the web-safe
// levels when safeColors is set.
std::string ColourCode(std::int32_t c, std::int32_t m, std::int32_t y, std::int32_t k,
                       bool safeColors);

// Reads the four fields (always all four, in the order C, M, Y, K) and shows
// the colour code, or the placeholder when any field is unusable.
void UpdateColor(ColourForm &form);
