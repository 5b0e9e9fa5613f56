#include "print_profiles.h"

#define HUEBOX_PROFILE(name)                                                                       \
    extern const unsigned char profile_##name[];                                                   \
    extern const std::size_t profile_##name##_size;
HUEBOX_PROFILE(fogra39)
HUEBOX_PROFILE(fogra29)
HUEBOX_PROFILE(gracol)
HUEBOX_PROFILE(swop)
#undef HUEBOX_PROFILE

ProfileBytes ProfileFor(PrintCondition condition)
{
    switch (condition) {
    case PrintCondition::CoatedFogra39:
        return {profile_fogra39, profile_fogra39_size};
    case PrintCondition::UncoatedFogra29:
        return {profile_fogra29, profile_fogra29_size};
    case PrintCondition::UsCoatedGracol:
        return {profile_gracol, profile_gracol_size};
    case PrintCondition::UsWebCoatedSwop:
        break;
    }
    return {profile_swop, profile_swop_size};
}
