#pragma once

// The printers' profiles installed where Linux programs put ICC profiles,
// found when asked (never at start-up): each CMYK output profile once, by
// its description.
#include <string>
#include <vector>

struct InstalledProfile
{
    std::string path;        // as found
    std::string description; // its 'desc' tag, or its file name when it has none
    std::string fileName;    // the last part of the path
    std::string label;       // the description, with the file name when another has it too
};

// The folders looked in, in this order, each with its subfolders:
// $XDG_DATA_HOME/color/icc (by default ~/.local/share/color/icc),
// ~/.local/share/icc, ~/.color/icc, color/icc in each of $XDG_DATA_DIRS (by
// default /usr/local/share and /usr/share), and /var/lib/color/icc.
std::vector<std::string> ProfileFolders();

// The CMYK output profiles in those folders (files ending in .icc or .icm,
// any case), each file once however often it is found (by device and
// inode), sorted by description. A file LittleCMS cannot read, or another
// kind of profile, is left out.
std::vector<InstalledProfile> FindInstalledProfiles();

// The installed profile whose description or file name is `name` (ASCII
// letters in any case), or nothing.
const InstalledProfile *FindInstalledProfile(const std::vector<InstalledProfile> &installed,
                                             const std::string &name);
