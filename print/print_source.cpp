#include "print_source.h"

#include "print_profile.h"
#include "profile_cache.h"
#include "shown_text.h"

#include <string_view>

using namespace print_internal;

namespace {

// A file's name or description, short enough for a column title.
constexpr std::size_t kLongestName = 40;

} // namespace

PrintSource PrintSource::FromFile(const std::string &path, Rendering rendering)
{
    const std::string::size_type slash = path.find_last_of('/');
    return PrintSource(
        ProfileOfFile(path, rendering), path,
        EscapedShort(slash == std::string::npos ? path : path.substr(slash + 1), kLongestName),
        rendering);
}

PrintSource PrintSource::rendered(Rendering rendering) const
{
    if (!condition_)
        return FromFile(path_, rendering);
    PrintSource source(*condition_);
    source.rendering_ = rendering;
    return source;
}

const PrintProfile &PrintSource::profile() const
{
    return condition_ ? ProfileOf(*condition_, rendering_) : *file_;
}

std::string PrintSource::label() const
{
    return condition_ ? std::string(InfoFor(*condition_).menuLabel) : shortName();
}

// A profile without a description goes by its file's name.
std::string PrintSource::shortName() const
{
    if (condition_) {
        const std::string_view names = InfoFor(*condition_).names;
        return std::string(names.substr(0, names.find(' ')));
    }
    return file_->description().empty() ? fileName_
                                        : EscapedShort(file_->description(), kLongestName);
}

std::string PrintSource::where() const
{
    if (condition_) {
        const PrintConditionInfo &info = InfoFor(*condition_);
        return "on " + std::string(info.paper) + " (" + std::string(info.dataSet) + ")";
    }
    return "with " + shortName();
}

int PrintSource::inkLimit() const
{
    return condition_ ? InfoFor(*condition_).inkLimit : file_->inkLimit();
}

bool PrintSource::inkLimitAssumed() const
{
    return !condition_ && file_->inkLimitAssumed();
}
