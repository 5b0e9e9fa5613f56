#include "installed_profiles.h"

#include "lcms_errors.h"
#include "profile_description.h"

#include <lcms2.h>

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <sstream>
#include <utility>

namespace {

std::string Lowered(std::string text)
{
    for (char &ch : text)
        ch = ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
    return text;
}

bool HasProfileEnding(const std::string &name)
{
    if (name.size() < 4)
        return false;
    const std::string ending = Lowered(name.substr(name.size() - 4));
    return ending == ".icc" || ending == ".icm";
}

std::string Environment(const char *name)
{
    const char *value = std::getenv(name);
    return value ? value : "";
}

// Subfolders as deep as this, which no sane layout of profiles passes, and
// which ends a loop of links.
constexpr int kDeepest = 8;

struct Walk
{
    std::set<std::pair<dev_t, ino_t>> seen;
    std::vector<InstalledProfile> found;

    void file(const std::string &path, const std::string &name, const struct stat &status)
    {
        if (!HasProfileEnding(name) || !seen.insert({status.st_dev, status.st_ino}).second)
            return;
        cmsHPROFILE profile = cmsOpenProfileFromFile(path.c_str(), "r");
        if (!profile)
            return;
        if (cmsGetDeviceClass(profile) == cmsSigOutputClass &&
            cmsGetColorSpace(profile) == cmsSigCmykData) {
            const std::string description = print_internal::ProfileDescription(profile);
            found.push_back({path, description.empty() ? name : description, name, {}});
        }
        cmsCloseProfile(profile);
    }

    void folder(const std::string &path, int depth)
    {
        DIR *directory = opendir(path.c_str());
        if (!directory)
            return;
        std::vector<std::string> names;
        while (const dirent *entry = readdir(directory))
            if (entry->d_name[0] != '.')
                names.push_back(entry->d_name);
        closedir(directory);
        std::sort(names.begin(), names.end()); // the same order every time
        for (const std::string &name : names) {
            const std::string inside = path + "/" + name;
            struct stat status;
            if (stat(inside.c_str(), &status) != 0)
                continue;
            if (S_ISDIR(status.st_mode) && depth < kDeepest)
                folder(inside, depth + 1);
            else if (S_ISREG(status.st_mode))
                file(inside, name, status);
        }
    }
};

} // namespace

std::vector<std::string> ProfileFolders()
{
    const std::string home = Environment("HOME");
    std::string dataHome = Environment("XDG_DATA_HOME");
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
        if (!dir.empty())
            folders.push_back(dir + (dir.back() == '/' ? "" : "/") + "color/icc");
    folders.push_back("/var/lib/color/icc");
    return folders;
}

std::vector<InstalledProfile> FindInstalledProfiles()
{
    print_internal::InstallLcmsErrorHandler(); // LittleCMS's complaints about other files stay
                                               // quiet
    Walk walk;
    for (const std::string &folder : ProfileFolders())
        walk.folder(folder, 0);
    std::vector<InstalledProfile> &found = walk.found;
    const auto byDescription = [](const InstalledProfile &a, const InstalledProfile &b) {
        return Lowered(a.description) < Lowered(b.description);
    };
    std::stable_sort(found.begin(), found.end(), byDescription);
    // Two files may share a description: their file names tell them apart.
    for (std::size_t i = 0; i < found.size(); ++i) {
        const bool shared =
            (i > 0 && found[i - 1].description == found[i].description) ||
            (i + 1 < found.size() && found[i + 1].description == found[i].description);
        found[i].label =
            shared ? found[i].description + " (" + found[i].fileName + ")" : found[i].description;
    }
    return found;
}

const InstalledProfile *FindInstalledProfile(const std::vector<InstalledProfile> &installed,
                                             const std::string &name)
{
    const std::string wanted = Lowered(name);
    for (const InstalledProfile &profile : installed)
        if (Lowered(profile.description) == wanted || Lowered(profile.fileName) == wanted)
            return &profile;
    return nullptr;
}
