// Where the embedded profiles are: the build turns each profiles/KEY.icc into
// an array (embed_file.cmake) and lists them in the order of the conditions.
#include "print_profiles.h"

#include <iterator>

namespace {

struct ProfileRow
{
    const unsigned char *data;
    const std::size_t *size;
};

} // namespace

// The embedded profiles in the order of the conditions.
#include "print_profile_rows.inc"
static_assert(std::size(kProfileRows) == kPrintConditionCount);

ProfileBytes ProfileFor(PrintCondition condition)
{
    const ProfileRow &row = kProfileRows[static_cast<std::size_t>(condition)];
    return {row.data, *row.size};
}
