// The profiles the program carries. Their A2B tables (ink to colour) and
// white points are pinned: they make every printed colour, so a profile made
// again (tools/make-print-profiles, for instance for its B2A table) must
// leave them byte for byte as they were, and every printed colour with them.
#include "print_condition.h"
#include "print_profiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>

namespace {

std::uint32_t BigEndian(const unsigned char *p)
{
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// 64-bit FNV-1a.
std::uint64_t Fingerprint(const unsigned char *data, std::size_t size)
{
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (std::size_t i = 0; i < size; ++i)
        hash = (hash ^ data[i]) * 0x100000001b3u;
    return hash;
}

// Each tag of an ICC profile by its signature: its fingerprint and size.
std::map<std::string, std::pair<std::uint64_t, std::size_t>> Tags(ProfileBytes profile)
{
    std::map<std::string, std::pair<std::uint64_t, std::size_t>> tags;
    if (profile.size < 132)
        return tags;
    const std::uint32_t count = BigEndian(profile.data + 128);
    for (std::uint32_t i = 0; i < count && 144 + 12 * i <= profile.size; ++i) {
        const unsigned char *entry = profile.data + 132 + 12 * i;
        const std::uint32_t offset = BigEndian(entry + 4), size = BigEndian(entry + 8);
        if (offset > profile.size || size > profile.size - offset)
            continue;
        tags[std::string(reinterpret_cast<const char *>(entry), 4)] = {
            Fingerprint(profile.data + offset, size), size};
    }
    return tags;
}

std::string Hex(std::uint64_t value)
{
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

TEST(PrintProfiles, InkToColourTablesStayAsTheyWere)
{
    // The fingerprints of the A2B table (A2B0, A2B1 and A2B2 are one table)
    // and the white point, taken from the profiles made before the B2A
    // tables were real; the last five as they were first made.
    const std::map<std::string, std::pair<std::uint64_t, std::uint64_t>> pinned = {
        {"fogra39", {0x1b9f08b5d930b6eeu, 0x4964ecc42552f755u}},
        {"fogra29", {0x102863c695955912u, 0x44bb0e7368156002u}},
        {"gracol", {0x1d8943c4bda957d3u, 0xf9fcf10017cb949eu}},
        {"swop", {0x96a8a7f17d397e45u, 0x4e8c3ca74192810du}},
        {"snap", {0xab786ee24bb3d0ccu, 0x80d5710b0285f7b7u}},
        {"fogra28", {0xf3edd05c5361072cu, 0x2343eaeecacd3154u}},
        {"fogra30", {0xa82baaa5210b5377u, 0x22c1ca2ea38be473u}},
        {"fogra40", {0x1909b1282cee6b1du, 0xdfba50f4b2701924u}},
        {"swop5", {0x41d12f257e5f0f83u, 0xb58421680d8ffbabu}},
    };
    for (const PrintConditionInfo &info : PrintConditions) {
        const std::string key(info.key);
        SCOPED_TRACE(key);
        const auto expected = pinned.find(key);
        ASSERT_NE(expected, pinned.end()) << "a new condition: pin its tables here";
        const auto tags = Tags(ProfileFor(info.condition));
        for (const char *tag : {"A2B0", "A2B1", "A2B2"}) {
            ASSERT_EQ(tags.count(tag), 1u) << tag;
            EXPECT_EQ(Hex(tags.at(tag).first), Hex(expected->second.first)) << tag;
        }
        ASSERT_EQ(tags.count("wtpt"), 1u);
        EXPECT_EQ(Hex(tags.at("wtpt").first), Hex(expected->second.second));
        // The search for inks starts from a real B2A table, not the
        // placeholder colprof -bn writes (about a kilobyte).
        ASSERT_EQ(tags.count("B2A1"), 1u);
        EXPECT_GT(tags.at("B2A1").second, 20000u);
    }
}

} // namespace
