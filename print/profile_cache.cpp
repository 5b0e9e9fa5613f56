// The profile cache: one PrintProfile for each profile in use, made on first
// use and never freed (threads may still be converting while the program
// ends). The conditions the program carries are its keys; a profile read from
// a file would be one more kind of key, an entry made the same way.
#include "profile_cache.h"

#include "built_once.h"
#include "print_profiles.h"

#include <atomic>
#include <memory>

using namespace print_internal;

namespace {

// One cached profile: opened by the first caller, while later ones wait.
struct Entry
{
    BuiltOnce opened;
    std::unique_ptr<PrintProfile> profile;
};

std::atomic<bool> anyOpened{false};

template <typename Open> const PrintProfile &OpenOnce(Entry &entry, Open open)
{
    entry.opened.build([&] {
        entry.profile = open();
        anyOpened = true;
    });
    return *entry.profile;
}

// Made on first use and never destroyed; plain arrays, so nothing runs
// before main.
Entry &ConditionEntry(PrintCondition condition)
{
    static Entry *const entries = new Entry[kPrintConditionCount];
    return entries[static_cast<std::size_t>(condition)];
}

} // namespace

const PrintProfile &print_internal::ProfileOf(PrintCondition condition)
{
    return OpenOnce(ConditionEntry(condition), [condition] {
        const PrintConditionInfo &info = InfoFor(condition);
        const ProfileBytes bytes = ProfileFor(condition);
        return PrintProfile::fromMemory(std::string(info.key), bytes.data, bytes.size,
                                        info.inkLimit);
    });
}

bool print_internal::AnyProfileOpened()
{
    return anyOpened;
}
