#include "installed_profiles.h"

#include "ascii_case.h"
#include "print_condition.h"
#include "profile_file.h"
#include "shown_text.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <set>
#include <sstream>
#include <utility>

namespace {

using print_internal::OpenFile;
using print_internal::OpenRegularFile;
using print_internal::PrinterProfileDescription;

std::string Environment(const char *name)
{
    const char *value = std::getenv(name);
    return value ? value : "";
}

// Subfolders as deep as this, which no sane layout of profiles passes.
constexpr int kDeepest = 8;
// Files and folders looked at in all, which no sane collection of profiles
// passes: a folder such as / linked in ends here, not hours later.
constexpr std::size_t kMostEntries = 20000;

// A description or a label as shown, in a menu or on a terminal alike.
constexpr std::size_t kLongestLabel = 64;

struct Walk
{
    std::set<std::pair<dev_t, ino_t>> filesSeen, foldersSeen;
    std::vector<InstalledProfile> found;
    std::size_t entries = 0;
    bool tooDeep = false, tooMany = false;

    void file(const std::string &path, const std::string &name)
    {
        struct stat status;
        std::string why;
        OpenFile open = OpenRegularFile(path, status, why);
        if (open.fd() < 0 || !filesSeen.insert({status.st_dev, status.st_ino}).second)
            return;
        if (const auto description = PrinterProfileDescription(std::move(open)))
            found.push_back({path, description->empty() ? name : *description, name, {}});
    }

    // Each in turn, and inside each breadth first, so that the profiles
    // near its top are found before a bound is reached deep inside.
    void folders(const std::vector<std::string> &tops)
    {
        for (const std::string &top : tops)
            inTurn(top);
    }

    void inTurn(const std::string &top)
    {
        std::deque<std::pair<std::string, int>> waiting = {{top, 0}};
        for (; !waiting.empty() && !tooMany; waiting.pop_front()) {
            const auto [path, depth] = waiting.front(); // a copy: more are added behind it
            for (const std::string &inside : folder(path)) {
                if (depth < kDeepest)
                    waiting.emplace_back(inside, depth + 1);
                else
                    tooDeep = true;
            }
        }
    }

    // Reads the profiles of one folder; returns its subfolders.
    std::vector<std::string> folder(const std::string &path)
    {
        // Each folder once, however many links lead to it: a loop of links
        // ends at the first turn.
        struct stat status;
        if (stat(path.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) ||
            !foldersSeen.insert({status.st_dev, status.st_ino}).second)
            return {};
        DIR *directory = opendir(path.c_str());
        if (!directory)
            return {};
        std::vector<std::string> names, subfolders;
        while (const dirent *entry = readdir(directory))
            if (entry->d_name[0] != '.')
                names.push_back(entry->d_name);
        closedir(directory);
        std::sort(names.begin(), names.end()); // the same order every time
        for (const std::string &name : names) {
            if (++entries > kMostEntries) {
                tooMany = true;
                break;
            }
            const std::string inside = path + "/" + name;
            struct stat entryStatus;
            if (stat(inside.c_str(), &entryStatus) != 0)
                continue;
            if (S_ISDIR(entryStatus.st_mode))
                subfolders.push_back(inside);
            else if (S_ISREG(entryStatus.st_mode) && HasProfileEnding(name))
                file(inside, name);
        }
        return subfolders;
    }
};

bool IsBuiltInName(const std::string &description)
{
    const std::string lowered = AsciiLowered(description);
    for (const PrintConditionInfo &info : PrintConditions)
        if (AsciiLowered(std::string(info.menuLabel)) == lowered)
            return true;
    return false;
}

} // namespace

bool HasProfileEnding(std::string_view name)
{
    if (name.size() < 4)
        return false;
    const std::string ending = AsciiLowered(name.substr(name.size() - 4));
    return ending == ".icc" || ending == ".icm";
}

std::vector<std::string> ProfileFolders()
{
    const std::string home = Environment("HOME");
    // A relative folder in these is no folder at all, the XDG Base
    // Directory rules say: it would be looked for wherever the
    // program was started.
    std::string dataHome = Environment("XDG_DATA_HOME");
    if (!dataHome.empty() && dataHome.front() != '/')
        dataHome.clear();
    if (dataHome.empty() && !home.empty())
        dataHome = home + "/.local/share";
    std::string dataDirs = Environment("XDG_DATA_DIRS");
    if (dataDirs.empty())
        dataDirs = "/usr/local/share/:/usr/share/";
    std::vector<std::string> folders;
    if (!dataHome.empty())
        folders.push_back(dataHome + "/color/icc");
    if (!home.empty()) {
        folders.push_back(home + "/.local/share/icc");
        folders.push_back(home + "/.color/icc");
    }
    std::istringstream dirs(dataDirs);
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty() && dir.front() == '/')
            folders.push_back(dir + (dir.back() == '/' ? "" : "/") + "color/icc");
    folders.push_back("/var/lib/color/icc");
    return folders;
}

std::vector<InstalledProfile> FindInstalledProfiles(std::vector<std::string> *notes)
{
    Walk walk;
    walk.folders(ProfileFolders());
    if (notes && walk.tooMany)
        notes->push_back("stopped looking for installed profiles after " +
                         std::to_string(kMostEntries) + " files and folders");
    if (notes && walk.tooDeep)
        notes->push_back("left out the folders of profiles more than " + std::to_string(kDeepest) +
                         " levels deep");
    std::vector<InstalledProfile> &found = walk.found;
    const auto byDescription = [](const InstalledProfile &a, const InstalledProfile &b) {
        return AsciiLowered(a.description) < AsciiLowered(b.description);
    };
    std::stable_sort(found.begin(), found.end(), byDescription);
    // Two files may share a description, or take a condition's own name:
    // their file names tell them apart.
    for (std::size_t i = 0; i < found.size(); ++i) {
        const bool shared =
            (i > 0 && found[i - 1].description == found[i].description) ||
            (i + 1 < found.size() && found[i + 1].description == found[i].description) ||
            IsBuiltInName(found[i].description);
        const std::string shown = EscapedShort(found[i].description, kLongestLabel);
        found[i].label =
            shared ? shown + " (" + EscapedShort(found[i].fileName, kLongestLabel) + ")" : shown;
    }
    return found;
}

const InstalledProfile *FindInstalledProfile(const std::vector<InstalledProfile> &installed,
                                             const std::string &name)
{
    const std::string wanted = AsciiLowered(name);
    for (const InstalledProfile &profile : installed)
        if (AsciiLowered(profile.description) == wanted || AsciiLowered(profile.fileName) == wanted)
            return &profile;
    return nullptr;
}
