#pragma once

// The printers' profiles installed where Linux programs put ICC profiles,
// found when asked (never at start-up): each CMYK output profile once, by
// its description.
#include <string>
#include <string_view>
#include <vector>

struct InstalledProfile
{
    std::string path;        // as found
    std::string description; // its 'desc' tag, or its file name when it has none
    std::string fileName;    // the last part of the path
    // As shown in a menu or on a terminal: the description escaped (controls,
    // marks of direction and other invisible characters as \xNN) and cut
    // short, with the file name when another file, or a condition Huebox
    // carries, has that description too.
    std::string label;
};

// Whether a file's name ends in .icc or .icm, in any case, as profiles'
// names do.
bool HasProfileEnding(std::string_view name);

// The folders looked in, in this order, each with its subfolders:
// $XDG_DATA_HOME/color/icc (by default ~/.local/share/color/icc),
// ~/.local/share/icc, ~/.color/icc, color/icc in each of $XDG_DATA_DIRS (by
// default /usr/local/share and /usr/share), and /var/lib/color/icc; relative
// folders in those variables are left out, as the XDG Base Directory rules say.
std::vector<std::string> ProfileFolders();

// The CMYK output profiles in those folders (files ending in .icc or .icm,
// any case), each file once however often it is found (by device and
// inode), sorted by description. A file LittleCMS cannot read, one that is
// no regular file, or another kind of profile, is left out. Each folder is
// looked in once, however many links lead to it, at most a few levels deep
// and over a bounded number of files: where a bound was reached, `notes`
// says so.
std::vector<InstalledProfile> FindInstalledProfiles(std::vector<std::string> *notes = nullptr);

// The installed profile whose description or file name is `name` (ASCII
// letters in any case), or nothing.
const InstalledProfile *FindInstalledProfile(const std::vector<InstalledProfile> &installed,
                                             const std::string &name);
