// The profile cache: one PrintProfile for each profile in use, made on first
// use and never freed (threads may still be converting while the program
// ends): the conditions the program carries, each behind its own gate, and
// the files read, by path.
#include "profile_cache.h"

#include "built_once.h"
#include "print_profiles.h"
#include "shown_text.h"

#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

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

namespace {

// The bytes of a profile file, or why there are none.
std::vector<char> ReadProfileFile(const std::string &path, const std::string &subject)
{
    struct stat status;
    if (::stat(path.c_str(), &status) != 0)
        throw std::runtime_error(subject + " cannot be read: " + std::strerror(errno));
    if (S_ISDIR(status.st_mode))
        throw std::runtime_error(subject + " is a directory, not a file");
    // A pipe, a device or a terminal could wait for ever or never end.
    if (!S_ISREG(status.st_mode))
        throw std::runtime_error(subject + " is not a regular file");
    // Profiles are kilobytes to a few megabytes; more is no profile.
    constexpr std::size_t kLargest = std::size_t(1) << 28;
    if (static_cast<std::size_t>(status.st_size) > kLargest)
        throw std::runtime_error(subject + " is too large to be an ICC profile");
    std::FILE *file = std::fopen(path.c_str(), "rb");
    if (!file)
        throw std::runtime_error(subject + " cannot be read: " + std::strerror(errno));
    std::vector<char> bytes;
    char block[1 << 16];
    std::size_t got;
    while ((got = std::fread(block, 1, sizeof block, file)) > 0 && bytes.size() <= kLargest)
        bytes.insert(bytes.end(), block, block + got);
    const bool failed = std::ferror(file);
    const int error = errno;
    std::fclose(file);
    if (failed)
        throw std::runtime_error(subject + " cannot be read: " + std::strerror(error));
    if (bytes.empty())
        throw std::runtime_error(subject + " is empty");
    if (bytes.size() > kLargest)
        throw std::runtime_error(subject + " is too large to be an ICC profile");
    return bytes;
}

} // namespace

const PrintProfile &print_internal::ProfileOfFile(const std::string &path, Rendering rendering)
{
    static std::mutex *const mutex = new std::mutex;
    static auto *const opened =
        new std::map<std::pair<std::string, Rendering>, std::unique_ptr<PrintProfile>>;
    const std::lock_guard<std::mutex> lock(*mutex);
    std::unique_ptr<PrintProfile> &entry = (*opened)[{path, rendering}];
    if (!entry) {
        const std::string subject = "the print profile " + Escaped(path);
        const std::vector<char> bytes = ReadProfileFile(path, subject);
        entry = PrintProfile::fromMemory(subject, bytes.data(), bytes.size(), 0, rendering);
        anyOpened = true;
    }
    return *entry;
}

bool print_internal::AnyProfileOpened()
{
    return anyOpened;
}
