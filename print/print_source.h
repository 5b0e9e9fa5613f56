#pragma once

// What printed colours are worked out for: one of the print conditions
// Huebox carries, or a printer's (CMYK output) profile read from a file,
// such as the one a print shop hands out.
#include "print_condition.h"
#include "rendering.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace print_internal {
class PrintProfile;
}

class PrintSource
{
  public:
    // A condition Huebox carries; its profile is opened on first use.
    PrintSource(PrintCondition condition) : condition_(condition) {} // NOLINT: one is the other

    // Opens the profile in the file at `path` now (again when the file has
    // changed since it was last opened). Throws std::runtime_error naming the file and why it
    // cannot be used: not a file, unreadable, empty, not an ICC profile, no
    // printer's profile of CMYK inks, tables LittleCMS cannot use (with
    // LittleCMS's own reason).
    static PrintSource FromFile(const std::string &path, Rendering rendering = Rendering::Relative);

    // The same source, its printed colours rendered another way (a file's
    // profile is opened again for it, and read again if the file changed).
    PrintSource rendered(Rendering rendering) const;
    Rendering rendering() const { return rendering_; }

    // The condition, when it is one Huebox carries.
    std::optional<PrintCondition> condition() const { return condition_; }

    // The same profile, rendered the same way.
    bool operator==(const PrintSource &other) const
    {
        return condition_ == other.condition_ && file_ == other.file_ &&
               rendering_ == other.rendering_;
    }
    bool operator!=(const PrintSource &other) const { return !(*this == other); }

    // As a menu and the details name it: "coated paper (FOGRA39)", or the
    // file's description.
    std::string label() const;
    // The file it was read from; empty for a condition Huebox carries.
    const std::string &path() const { return path_; }

    // Short, for column titles: "FOGRA39", or the file's description.
    std::string shortName() const;
    // In a sentence after "printed": "on coated paper (FOGRA39)", or "with
    // " and the file's description ("with PSO Coated v3").
    std::string where() const;
    // The total ink allowed, in percent: the condition's, or read from the
    // file's B2A table (the inks its maker chose for every colour); 400 when
    // it has none, and then inkLimitAssumed().
    int inkLimit() const;
    bool inkLimitAssumed() const;

    // Inside the print library: the profile.
    const print_internal::PrintProfile &profile() const;

  private:
    PrintSource(std::shared_ptr<const print_internal::PrintProfile> file, std::string path,
                std::string fileName, Rendering rendering)
        : file_(std::move(file)), path_(std::move(path)), fileName_(std::move(fileName)),
          rendering_(rendering)
    {
    }

    std::optional<PrintCondition> condition_;
    std::shared_ptr<const print_internal::PrintProfile> file_; // kept while in use
    std::string path_;
    std::string fileName_; // as shown: the file's own name, escaped
    Rendering rendering_ = Rendering::Relative;
};
