#include "print_choice.h"

#include "installed_profiles.h"
#include "shown_text.h"

#include <sys/stat.h>

#include <vector>

namespace {

std::string UnknownConditionText(const std::string &name)
{
    return "unknown print condition " + Shown(name) + " (" + PrintConditionKeyList() +
           "; a print profile's file: --profile=FILE; installed ones: --list-conditions)";
}

} // namespace

OpenedPrint OpenPrintProfile(const PrintChoice &choice, bool inkLimitUsed)
{
    OpenedPrint opened;
    if (!choice.printed)
        return opened;
    // A name is an installed profile's, unless it is a file here.
    std::string file = choice.file;
    struct stat status;
    if (!choice.installedName.empty() && (file.empty() || stat(file.c_str(), &status) != 0)) {
        const std::vector<InstalledProfile> installed = FindInstalledProfiles();
        const InstalledProfile *found = FindInstalledProfile(installed, choice.installedName);
        if (found)
            file = found->path;
        else if (file.empty())
            throw UnknownCondition(UnknownConditionText(choice.installedName));
    }
    const Rendering rendering = choice.rendering.value_or(Rendering::Relative);
    if (file.empty()) {
        opened.print = PrintSource(choice.condition).rendered(rendering);
        return opened;
    }
    opened.print = PrintSource::FromFile(file, rendering);
    if (opened.print->inkLimitAssumed() && inkLimitUsed)
        opened.warning = "the print profile " + Escaped(file) +
                         " has no usable table from colours to inks to read its ink limit from: " +
                         std::to_string(opened.print->inkLimit()) +
                         " % assumed (--ink-limit=N sets it)";
    return opened;
}
