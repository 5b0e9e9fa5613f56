// Printers' profiles read from files, in the print library: the same file
// unchanged gives the same source; once it has changed (written again,
// another size, another file put in its place) choosing it again gives the
// new profile's colours, in every rendering, against LittleCMS's transforms
// of the files made directly, while a source taken before keeps the profile
// it had. And the labels of installed profiles: escaped, short, and telling a
// profile apart from a condition of the same name.
#include "described_profile.h"
#include "installed_profiles.h"
#include "print_source.h"
#include "printed_colour.h"

#include <gtest/gtest.h>
#include <lcms2.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

const std::string kProfiles = HUEBOX_PROFILES;
constexpr InkMix kMix{20, 40, 60, 10};

std::string Profile(const std::string &name)
{
    return kProfiles + "/" + name;
}

// LittleCMS's own sRGB code for kMix through the file's profile: relative
// colorimetric, or absolute for the paper simulated, without black point
// compensation, in floating point.
Rgb8 Expected(const std::string &file, Rendering rendering)
{
    cmsHPROFILE profile = cmsOpenProfileFromFile(file.c_str(), "r");
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    cmsHTRANSFORM transform = cmsCreateTransform(
        profile, TYPE_CMYK_DBL, srgb, TYPE_RGB_DBL,
        rendering == Rendering::Paper ? INTENT_ABSOLUTE_COLORIMETRIC : INTENT_RELATIVE_COLORIMETRIC,
        cmsFLAGS_NOCACHE);
    EXPECT_NE(transform, nullptr) << file;
    double inks[4] = {double(kMix.c), double(kMix.m), double(kMix.y), double(kMix.k)}, rgb[3] = {};
    if (transform)
        cmsDoTransform(transform, inks, rgb, 1);
    cmsDeleteTransform(transform);
    cmsCloseProfile(srgb);
    cmsCloseProfile(profile);
    const auto level = [](double v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
    };
    return {level(rgb[0]), level(rgb[1]), level(rgb[2])};
}

// The largest difference of a channel.
int Apart(Rgb8 a, Rgb8 b)
{
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// The program's sRGB encoding rounds on its own: a level at most.
constexpr int kRounding = 1;

void Copy(const std::string &from, const std::string &to)
{
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    out << std::ifstream(from, std::ios::binary).rdbuf();
    ASSERT_TRUE(out.flush()) << to;
}

struct stat Status(const std::string &path)
{
    struct stat status = {};
    EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
    return status;
}

void SetModified(const std::string &path, timespec when)
{
    const timespec times[2] = {{0, UTIME_OMIT}, when};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

// A folder of the test's own, removed at the end.
class ProfileFiles : public testing::Test
{
  protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/huebox-print-files-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
    }
    void TearDown() override
    {
        const std::string remove = "rm -rf '" + folder_ + "'";
        EXPECT_EQ(std::system(remove.c_str()), 0);
    }
    std::string Path(const std::string &name) const { return folder_ + "/" + name; }

    std::string folder_;
};

// While the file stays as it is, choosing it again gives the same source,
// in each rendering; another rendering, or another file holding the same
// bytes, is another source.
TEST_F(ProfileFiles, AnUnchangedFileGivesTheSameSource)
{
    const std::string path = Path("shop.icc"), other = Path("other.icc");
    Copy(Profile("fogra39.icc"), path);
    Copy(Profile("fogra39.icc"), other);
    const PrintSource first = PrintSource::FromFile(path);
    const PrintSource again = PrintSource::FromFile(path);
    EXPECT_TRUE(first == again);
    EXPECT_FALSE(first != again);
    const PrintSource paper = first.rendered(Rendering::Paper);
    EXPECT_TRUE(paper == again.rendered(Rendering::Paper));
    EXPECT_TRUE(paper == PrintSource::FromFile(path, Rendering::Paper));
    EXPECT_TRUE(paper.rendered(Rendering::Relative) == first);
    EXPECT_TRUE(paper != first);
    EXPECT_TRUE(PrintSource::FromFile(other) != first);
    EXPECT_LE(Apart(PrintedColour(first, kMix), Expected(path, Rendering::Relative)), kRounding);
    EXPECT_LE(Apart(PrintedColour(paper, kMix), Expected(path, Rendering::Paper)), kRounding);
}

// How a file changes, each way alone: the rest of what the file was is kept
// as it was.
enum class Change
{
    WrittenAgainLater, // the same inode and size, a later time
    WrittenAsItWas,    // the same inode, size and time, as cp -p leaves them
    AnotherSize,       // the same inode and time
    AnotherFile,       // renamed over it: the same size and time
};

struct ChangeCase
{
    const char *name;
    Change change;
    const char *replacement; // what the file holds after, in place of FOGRA39's profile
};

void PrintTo(const ChangeCase &c, std::ostream *out)
{
    *out << c.name << " (" << c.replacement << ")";
}

class ChangedFile : public ProfileFiles, public testing::WithParamInterface<ChangeCase>
{
};

// A source chosen from the file before it changed, in both renderings, is
// held while the file changes: choosing the file again gives the new
// profile's colours, relative, with the paper simulated and back, as
// LittleCMS makes them from the new file; the sources held before keep
// FOGRA39's.
TEST_P(ChangedFile, IsReadAgain)
{
    const ChangeCase &c = GetParam();
    const std::string path = Path("shop.icc"), before = Profile("fogra39.icc"),
                      after = Profile(c.replacement);
    // The fixture shows the fault only where the two profiles print kMix
    // apart, and where only the change at hand tells the files apart.
    for (const Rendering rendering : {Rendering::Relative, Rendering::Paper})
        ASSERT_GT(Apart(Expected(before, rendering), Expected(after, rendering)), 2 * kRounding);
    ASSERT_EQ(Status(before).st_size == Status(after).st_size, c.change != Change::AnotherSize);

    Copy(before, path);
    const PrintSource old = PrintSource::FromFile(path);
    const PrintSource oldPaper = old.rendered(Rendering::Paper);
    ASSERT_LE(Apart(PrintedColour(old, kMix), Expected(before, Rendering::Relative)), kRounding);
    ASSERT_LE(Apart(PrintedColour(oldPaper, kMix), Expected(before, Rendering::Paper)), kRounding);

    const struct stat was = Status(path);
    if (c.change == Change::AnotherFile) {
        Copy(after, path + ".new");
        ASSERT_EQ(rename((path + ".new").c_str(), path.c_str()), 0);
    } else {
        Copy(after, path); // truncated and written again: the same inode
    }
    timespec modified = was.st_mtim;
    if (c.change == Change::WrittenAgainLater)
        modified.tv_sec += 10; // however coarse the file system's clock
    SetModified(path, modified);
    const struct stat is = Status(path);
    ASSERT_EQ(is.st_ino == was.st_ino, c.change != Change::AnotherFile);
    ASSERT_EQ(is.st_mtim.tv_sec == was.st_mtim.tv_sec && is.st_mtim.tv_nsec == was.st_mtim.tv_nsec,
              c.change != Change::WrittenAgainLater);

    const PrintSource chosen = PrintSource::FromFile(path);
    EXPECT_TRUE(chosen != old);
    EXPECT_LE(Apart(PrintedColour(chosen, kMix), Expected(after, Rendering::Relative)), kRounding);
    const PrintSource paper = chosen.rendered(Rendering::Paper);
    EXPECT_TRUE(paper != oldPaper);
    EXPECT_LE(Apart(PrintedColour(paper, kMix), Expected(after, Rendering::Paper)), kRounding);
    const PrintSource back = paper.rendered(Rendering::Relative);
    EXPECT_TRUE(back == chosen);
    EXPECT_LE(Apart(PrintedColour(back, kMix), Expected(after, Rendering::Relative)), kRounding);
    // Another rendering of a source held from before reads the file as it
    // is now.
    EXPECT_LE(Apart(PrintedColour(old.rendered(Rendering::Paper), kMix),
                    Expected(after, Rendering::Paper)),
              kRounding);

    EXPECT_LE(Apart(PrintedColour(old, kMix), Expected(before, Rendering::Relative)), kRounding);
    EXPECT_LE(Apart(PrintedColour(oldPaper, kMix), Expected(before, Rendering::Paper)), kRounding);
}

// FOGRA29's profile has the very size of FOGRA39's; FOGRA28's is larger.
INSTANTIATE_TEST_SUITE_P(
    ProfileFiles, ChangedFile,
    testing::Values(ChangeCase{"WrittenAgainLater", Change::WrittenAgainLater, "fogra29.icc"},
                    ChangeCase{"WrittenAsItWas", Change::WrittenAsItWas, "fogra29.icc"},
                    ChangeCase{"AnotherSize", Change::AnotherSize, "fogra28.icc"},
                    ChangeCase{"AnotherFile", Change::AnotherFile, "fogra29.icc"}),
    [](const testing::TestParamInfo<ChangeCase> &info) { return std::string(info.param.name); });

// FOGRA39's profile saved by LittleCMS as ICC v4 under another description.
void SaveDescribed(const std::string &path, const std::wstring &description)
{
    EXPECT_TRUE(SaveDescribedProfile(Profile("fogra39.icc"), path, description)) << path;
}

// Sets environment variables for a while, and puts them back.
class ScopedEnvironment
{
  public:
    explicit ScopedEnvironment(const std::vector<std::pair<const char *, std::string>> &values)
    {
        for (const auto &[name, value] : values) {
            const char *was = std::getenv(name);
            saved_.emplace_back(name, was ? std::optional<std::string>(was) : std::nullopt);
            setenv(name, value.c_str(), 1);
        }
    }
    ~ScopedEnvironment()
    {
        for (const auto &[name, value] : saved_)
            value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    }
    ScopedEnvironment(const ScopedEnvironment &) = delete;
    ScopedEnvironment &operator=(const ScopedEnvironment &) = delete;

  private:
    std::vector<std::pair<const char *, std::optional<std::string>>> saved_;
};

// The labels of installed profiles, as a menu shows them: a description as
// it is when it is plain; a tab and a right-to-left override as \xNN, so
// that nothing turns the menu's text around; 100,000 characters cut to a
// menu's width with "..."; a condition's own name, in any case, followed by
// the file's name, so that it is not taken for the condition.
TEST_F(ProfileFiles, InstalledProfileLabels)
{
    const std::string icc = Path("data/color/icc");
    ASSERT_EQ(std::system(("mkdir -p '" + icc + "' '" + Path("home") + "'").c_str()), 0);
    std::wstring wide;
    std::string longest;
    for (int i = 0; i < 100000; ++i) {
        wide += static_cast<wchar_t>(L'a' + i % 26);
        longest += static_cast<char>('a' + i % 26);
    }
    SaveDescribed(icc + "/plain.icc", L"Plain Shop");
    SaveDescribed(icc + "/tab.icc", L"Tab\there");
    SaveDescribed(icc + "/override.icc", L"abc\u202edcba");
    SaveDescribed(icc + "/long.icc", wide);
    SaveDescribed(icc + "/mine.icc", L"coated paper (FOGRA39)");
    SaveDescribed(icc + "/yours.icc", L"UNCOATED paper (fogra29)");

    const ScopedEnvironment environment({{"HOME", Path("home")},
                                         {"XDG_DATA_HOME", Path("data")},
                                         {"XDG_DATA_DIRS", Path("nothing")}});
    std::vector<std::pair<std::string, std::string>> labels; // by file name
    std::string longLabel;
    for (const InstalledProfile &profile : FindInstalledProfiles())
        if (profile.path.rfind(icc + "/", 0) == 0) {
            if (profile.fileName == "long.icc")
                longLabel = profile.label;
            else
                labels.emplace_back(profile.fileName, profile.label);
        }
    std::sort(labels.begin(), labels.end());
    EXPECT_EQ(labels, (std::vector<std::pair<std::string, std::string>>{
                          {"mine.icc", "coated paper (FOGRA39) (mine.icc)"},
                          {"override.icc", "abc\\xe2\\x80\\xaedcba"},
                          {"plain.icc", "Plain Shop"},
                          {"tab.icc", "Tab\\x09here"},
                          {"yours.icc", "UNCOATED paper (fogra29) (yours.icc)"},
                      }));

    // Short enough for a menu, and what it shows is the description's start.
    ASSERT_GT(longLabel.size(), 3u);
    EXPECT_LE(longLabel.size(), 80u);
    EXPECT_EQ(longLabel.substr(longLabel.size() - 3), "...");
    EXPECT_EQ(longest.compare(0, longLabel.size() - 3, longLabel, 0, longLabel.size() - 3), 0)
        << longLabel;
}

} // namespace
