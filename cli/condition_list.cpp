#include "condition_list.h"

#include "installed_profiles.h"
#include "print_condition.h"
#include "print_source.h"
#include "shown_text.h"

#include <stdexcept>

std::string ConditionList(std::vector<std::string> &problems)
{
    std::string list;
    const auto line = [&list](const std::string &name, const std::string &description, int inkLimit,
                              const std::string &where) {
        list += name + "\t" + description + "\t" + std::to_string(inkLimit) + " %\t" + where + "\n";
    };
    for (const PrintConditionInfo &info : PrintConditions)
        line(std::string(info.key), std::string(info.menuLabel), info.inkLimit, "built in");
    for (const InstalledProfile &installed : FindInstalledProfiles(&problems)) {
        try {
            const PrintSource source = PrintSource::FromFile(installed.path);
            line(Escaped(installed.fileName), Escaped(installed.description), source.inkLimit(),
                 Escaped(installed.path));
        } catch (const std::runtime_error &error) {
            problems.push_back(error.what());
        }
    }
    return list;
}
