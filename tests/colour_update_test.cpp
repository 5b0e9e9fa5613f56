#include "colour_update.h"
#include "oracle.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace {

// Stands in for the main window and records what the update asks of it.
class FakeForm : public ColourForm
{
  public:
    std::array<std::string, 4> fields;
    bool safeColors = false;
    std::string caption = std::string(kPlaceholderCode);
    mutable std::vector<std::string> reads;
    int captionsSet = 0;
    std::optional<ShownColour> colour;
    int coloursSet = 0;

    std::string FieldText(Ink ink) const override
    {
        static const char *const names[] = {"C", "M", "Y", "K"};
        reads.emplace_back(names[static_cast<int>(ink)]);
        return fields[static_cast<int>(ink)];
    }
    bool SafeColorsChecked() const override
    {
        reads.emplace_back("safe");
        return safeColors;
    }
    void SetResultCaption(const std::string &text) override
    {
        caption = text;
        ++captionsSet;
    }
    void SetResultColour(const std::optional<ShownColour> &shown) override
    {
        colour = shown;
        ++coloursSet;
    }
};

struct Example
{
    std::array<std::string, 4> cmyk;
    std::string code;
    std::string safeCode;
};

TEST(UpdateColor, WorkedExamples)
{
    const Example examples[] = {
        {{"0", "0", "0", "0"}, "#ffffff", "#ffffff"},
        {{"0", "0", "0", "100"}, "#000000", "#000000"},
        {{"100", "0", "0", "0"}, "#00ffff", "#00ffff"},
        {{"0", "100", "0", "0"}, "#ff00ff", "#ff00ff"},
        {{"0", "0", "100", "0"}, "#ffff00", "#ffff00"},
        {{"0", "0", "0", "70"}, "#4c4c4c", "#333333"},
        {{"0", "0", "0", "30"}, "#b2b2b2", "#999999"},
        {{"0", "0", "0", "50"}, "#808080", "#999999"},
        {{"0", "0", "0", "90"}, "#1a1a1a", "#333333"},
        {{"0", "0", "0", "10"}, "#e6e6e6", "#ffffff"},
        {{"0", "0", "0", "7"}, "#ededed", "#ffffff"},
        {{"50", "0", "0", "0"}, "#80ffff", "#99ffff"},
        {{"20", "40", "60", "10"}, "#b88a5c", "#cc9966"},
        {{"60", "50", "0", "0"}, "#6680ff", "#6699ff"},
        {{"75", "0", "0", "60"}, "#1a6666", "#336666"},
        {{"1", "1", "1", "1"}, "#fafafa", "#ffffff"},
        {{"$14", "x28", " 60", "0xa"}, "#b88a5c", "#cc9966"},
    };
    for (const Example &example : examples) {
        FakeForm form;
        form.fields = example.cmyk;
        UpdateColor(form);
        EXPECT_EQ(form.caption, example.code) << example.code;
        form.safeColors = true;
        UpdateColor(form);
        EXPECT_EQ(form.caption, example.safeCode) << example.code;
    }
}

TEST(UpdateColor, BlackAtHundredIsBlackWhateverTheInks)
{
    FakeForm form;
    for (int c = 0; c <= 100; c += 10)
        for (int y = 0; y <= 100; y += 25) {
            form.fields = {std::to_string(c), "37", std::to_string(y), "100"};
            UpdateColor(form);
            ASSERT_EQ(form.caption, "#000000");
        }
}

TEST(UpdateColor, AnyUnusableFieldShowsThePlaceholder)
{
    const std::string unusable[] = {"",
                                    "-1",
                                    "101",
                                    "1e2",
                                    "5%",
                                    "7 ",
                                    "\t7",
                                    "-$5",
                                    "abcdef",
                                    std::string(1, '\0'),
                                    std::string(100000, '1'),
                                    "\xc3\x28",
                                    "\uff15"};
    for (const std::string &bad : unusable)
        for (int field = 0; field < 4; ++field)
            for (bool safe : {false, true}) {
                FakeForm form;
                form.fields = {"20", "40", "60", "10"};
                form.fields[field] = bad;
                form.safeColors = safe;
                form.caption = "#b88a5c";
                UpdateColor(form);
                EXPECT_EQ(form.caption, kPlaceholderCode) << "field " << field;
            }
}

TEST(UpdateColor, ReadsAllFourFieldsInOrderAndTheOptionOnlyForARealCode)
{
    FakeForm form;
    form.fields = {"x", "40", "60", "10"};
    UpdateColor(form);
    EXPECT_EQ(form.reads, (std::vector<std::string>{"C", "M", "Y", "K"}));
    EXPECT_EQ(form.captionsSet, 1);

    form.reads.clear();
    form.fields[0] = "20";
    UpdateColor(form);
    EXPECT_EQ(form.reads, (std::vector<std::string>{"C", "M", "Y", "K", "safe"}));
    EXPECT_EQ(form.captionsSet, 2);
}

// The colour behind each caption goes to the window with it, so that nothing
// reads the fields or the caption back: the inks as typed and the screen
// colour as shown (snapped too), or nothing with the placeholder.
TEST(UpdateColor, HandsTheWindowTheColourBehindTheCaption)
{
    for (bool safe : {false, true})
        for (int k = 0; k <= 100; k += 7)
            for (int c = 0; c <= 100; c += 3) {
                FakeForm form;
                const int m = (c * 37 + k) % 101, y = (c * 59 + k * 3) % 101;
                form.fields = {" " + std::to_string(c), std::to_string(m), "+" + std::to_string(y),
                               std::to_string(k)};
                form.safeColors = safe;
                UpdateColor(form);
                ASSERT_EQ(form.coloursSet, 1);
                ASSERT_TRUE(form.colour);
                EXPECT_EQ(form.colour->inks,
                          (InkMix{static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(m),
                                  static_cast<std::uint8_t>(y), static_cast<std::uint8_t>(k)}));
                const Rgb8 screen = form.colour->screen;
                char code[8];
                std::snprintf(code, sizeof code, "#%02x%02x%02x", screen.r, screen.g, screen.b);
                EXPECT_EQ(form.caption, code);
                form.fields[1] = "101";
                UpdateColor(form);
                EXPECT_EQ(form.coloursSet, 2);
                EXPECT_FALSE(form.colour);
            }
}

TEST(UpdateColor, NothingIsRememberedBetweenUpdates)
{
    FakeForm form;
    form.fields = {"", "", "", "7"};
    UpdateColor(form);
    EXPECT_EQ(form.caption, kPlaceholderCode);
    form.fields = {"0", "0", "0", "7"};
    UpdateColor(form);
    EXPECT_EQ(form.caption, "#ededed");
    form.fields[3] = "";
    UpdateColor(form);
    EXPECT_EQ(form.caption, kPlaceholderCode);
}

} // namespace

namespace {

TEST(ColourCode, AgreesWithTheOracleAcrossInksAndBlack)
{
    for (int k = 0; k <= 100; ++k)
        for (int c = 0; c <= 100; ++c) {
            const int m = (c * 37 + k) % 101;
            const int y = (c * 59 + k * 3) % 101;
            const std::array<std::string, 4> texts = {std::to_string(c), std::to_string(m),
                                                      std::to_string(y), std::to_string(k)};
            for (bool safe : {false, true})
                ASSERT_EQ(ColourCode(c, m, y, k, safe), OracleColourCode(texts, safe))
                    << c << ' ' << m << ' ' << y << ' ' << k << (safe ? " safe" : "");
        }
}

} // namespace
