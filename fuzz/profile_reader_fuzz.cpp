// The reader of printers' profiles, which huebox-convert --profile=FILE
// takes from the user: any bytes. A profile it opens gives printed colours
// and inks within its ink limit; one it refuses is refused with a reason;
// nothing crashes, leaks or hangs.
#include "bounded_least_squares.h"
#include "ink_search.h"
#include "print_profile.h"
#include "utf8.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

using namespace print_internal;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::unique_ptr<PrintProfile> profile;
    try {
        profile = PrintProfile::fromMemory("the print profile", data, size, 0);
    } catch (const std::runtime_error &error) {
        if (std::strncmp(error.what(), "the print profile ", 18) != 0)
            std::abort(); // a refusal names what it refuses
        for (const char *p = error.what(); *p; ++p)
            if (*p < 0x20 || *p > 0x7e)
                std::abort(); // and reaches a terminal escaped
        return 0;
    }
    // A description of any length is read whole, as UTF-8 (where it is
    // shown, it is escaped and cut short).
    const std::string description = profile->description();
    char32_t code;
    for (std::size_t at = 0, length; at < description.size(); at += length)
        if ((length = Utf8Length(description, at, code)) == 0)
            std::abort();
    const int limit = profile->inkLimit();
    if (limit < 1 || limit > 400)
        std::abort();
    const float inks[4] = {20, 40, 60, 10};
    double lab[3];
    cmsDoTransform(profile->toLab(), inks, lab, 1);
    const LabColour colour = {50, 20, -10};
    double start[4];
    profile->startsFor(&colour, start, 1, limit);
    const PrintedInks found = SearchInks(*profile, limit, colour, start, InkRule::Clean);
    if (found.inks.c + found.inks.m + found.inks.y + found.inks.k > limit)
        std::abort();
    return 0;
}
