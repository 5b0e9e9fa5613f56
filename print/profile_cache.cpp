// The profile cache: one PrintProfile for each profile in use, made on first
// use. The conditions the program carries are never freed (threads may
// still be converting while the program ends), each behind its own gate; a
// file's is shared by those that use it, and goes with the last of them.
#include "profile_cache.h"

#include "built_once.h"
#include "print_profiles.h"
#include "profile_file.h"
#include "shown_text.h"

#include <atomic>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>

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
Entry &ConditionEntry(PrintCondition condition, Rendering rendering)
{
    static Entry *const entries = new Entry[kPrintConditionCount * kRenderingCount];
    return entries[static_cast<std::size_t>(condition) * kRenderingCount +
                   static_cast<std::size_t>(rendering)];
}

} // namespace

const PrintProfile &print_internal::ProfileOf(PrintCondition condition, Rendering rendering)
{
    return OpenOnce(ConditionEntry(condition, rendering), [condition, rendering] {
        const PrintConditionInfo &info = InfoFor(condition);
        const ProfileBytes bytes = ProfileFor(condition);
        return PrintProfile::fromMemory("the print profile for " + std::string(info.key),
                                        bytes.data, bytes.size, info.inkLimit, rendering);
    });
}

std::shared_ptr<const PrintProfile> print_internal::ProfileOfFile(const std::string &path,
                                                                  Rendering rendering)
{
    const std::string subject = "the print profile " + Escaped(path);
    struct stat status;
    std::string why;
    const OpenFile file = OpenRegularFile(path, status, why);
    if (file.fd() < 0)
        throw std::runtime_error(subject + " " + why);
    const FileIdentity identity(status);

    // A file's profile is kept while anything uses it, and read again when
    // the file has changed since.
    struct FileEntry
    {
        FileIdentity identity;
        std::weak_ptr<const PrintProfile> profile;
    };
    static std::mutex *const mutex = new std::mutex;
    static auto *const opened = new std::map<std::pair<std::string, Rendering>, FileEntry>;
    const std::lock_guard<std::mutex> lock(*mutex);
    FileEntry &entry = (*opened)[{path, rendering}];
    if (std::shared_ptr<const PrintProfile> kept = entry.profile.lock())
        if (entry.identity == identity)
            return kept;
    const ProfileFileBytes read = ReadProfileBytes(file, status, subject);
    std::shared_ptr<const PrintProfile> profile =
        PrintProfile::fromMemory(subject, read.bytes.data(), read.bytes.size(), 0, rendering);
    entry = {read.identity, profile};
    anyOpened = true;
    // Files no longer in use are forgotten.
    for (auto i = opened->begin(); i != opened->end();)
        i = i->second.profile.expired() ? opened->erase(i) : std::next(i);
    return profile;
}

bool print_internal::AnyProfileOpened()
{
    return anyOpened;
}
