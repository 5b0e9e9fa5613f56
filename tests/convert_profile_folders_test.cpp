// huebox-convert looking for installed profiles, run as a process with a home
// and data folders of its own: folders that lead back to themselves or to
// the whole file system end the scan, relative data folders are no folders,
// FIFOs and devices never block it; a profile named on the command line
// that is no regular file is refused at once, also while it changes under
// the program; descriptions reach the list escaped.
#include "described_profile.h"
#include "run_program.h"

#include <gtest/gtest.h>
#include <lcms2.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

const std::string kProgram = HUEBOX_CONVERT;
const std::string kFogra39 = std::string(HUEBOX_PROFILES) + "/fogra39.icc";
// What a hung run ends with under timeout(1).
constexpr int kTimedOut = 124;

void MakeFolders(const std::string &path)
{
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        mkdir(path.substr(0, slash).c_str(), 0755);
        if (slash == std::string::npos)
            break;
    }
}

// FOGRA39's profile saved by LittleCMS as ICC v4 under another description.
void SaveDescribed(const std::string &path, const std::wstring &description)
{
    EXPECT_TRUE(SaveDescribedProfile(kFogra39, path, description)) << path;
}

std::vector<std::string> Fields(const std::string &line)
{
    std::vector<std::string> fields;
    std::size_t from = 0;
    for (std::size_t tab; (tab = line.find('\t', from)) != std::string::npos; from = tab + 1)
        fields.push_back(line.substr(from, tab - from));
    fields.push_back(line.substr(from));
    return fields;
}

// The lines of --list-conditions for installed profiles: all but the
// conditions built in.
std::vector<std::string> Installed(const std::string &list)
{
    std::vector<std::string> lines;
    for (const std::string &line : Lines(list))
        if (Fields(line).back() != "built in")
            lines.push_back(line);
    return lines;
}

int Count(const std::vector<std::string> &lines, const std::string &line)
{
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

// A folder of the test's own for the program's home, its user's data
// (XDG_DATA_HOME) and the system's (XDG_DATA_DIRS), removed at the end.
class ProfileFolderScan : public testing::Test
{
  protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/huebox-folders-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        MakeFolders(root_ + "/home");
    }
    void TearDown() override
    {
        // rm does not follow the links into / that a test leaves here.
        const std::string remove = "rm -rf '" + root_ + "'";
        EXPECT_EQ(std::system(remove.c_str()), 0);
    }

    std::string Path(const std::string &name) const { return root_ + "/" + name; }
    // The profile folder in the user's data, and in the system's.
    std::string UserFolder() const { return root_ + "/data/color/icc"; }
    std::string SystemFolder() const { return root_ + "/system/color/icc"; }

    // The program's environment: these folders, and messages in English.
    std::vector<std::string> Environment(const std::string &dataHome = "",
                                         const std::string &dataDirs = "") const
    {
        return {"HOME=" + root_ + "/home",
                "XDG_DATA_HOME=" + (dataHome.empty() ? root_ + "/data" : dataHome),
                "XDG_DATA_DIRS=" + (dataDirs.empty() ? root_ + "/system" : dataDirs), "LC_ALL=C"};
    }

    // The program run under a guard that turns a hang into exit status 124;
    // `text` is its standard input.
    static ProgramRun Guarded(const std::vector<std::string> &arguments,
                              const std::vector<std::string> &environment,
                              const std::string &text = "")
    {
        std::vector<std::string> guarded = {"-k", "10", "60", kProgram};
        guarded.insert(guarded.end(), arguments.begin(), arguments.end());
        ProgramInput input;
        input.text = text;
        input.environment = environment;
        return RunProgram("/usr/bin/timeout", guarded, input);
    }
    ProgramRun List() const { return Guarded({"--list-conditions"}, Environment()); }

    // The list's line for a profile FOGRA39's tables (330 %) at `path`.
    static std::string Line(const std::string &fileName, const std::string &description,
                            const std::string &path)
    {
        return fileName + "\t" + description + "\t330 %\t" + path;
    }

    std::string root_;
};

// Links back to the folder they are in, fourteen of them and one from a
// subfolder to its parent: each folder is looked in once, so the scan ends
// at once (followed, they would make 14^8 folders eight levels deep) and
// finds the profile once, where it first met it.
TEST_F(ProfileFolderScan, ALoopOfLinksIsLookedInOnce)
{
    MakeFolders(UserFolder() + "/press");
    SaveDescribed(UserFolder() + "/press/shop.icc", L"Loop Shop");
    for (int i = 1; i <= 14; ++i)
        ASSERT_EQ(symlink(".", (UserFolder() + "/l" + std::to_string(i)).c_str()), 0);
    ASSERT_EQ(symlink("..", (UserFolder() + "/press/up").c_str()), 0);

    const ProgramRun list = List();
    ASSERT_NE(list.exitCode, kTimedOut) << "the scan hung";
    EXPECT_EQ(list.exitCode, 0) << list.err;
    EXPECT_EQ(list.err, "");
    EXPECT_EQ(Installed(list.out), std::vector<std::string>{Line(
                                       "shop.icc", "Loop Shop", UserFolder() + "/press/shop.icc")});
}

// A link to / beside the user's profiles, named to come first: the folder's
// own profiles, and those one folder down, are found before the scan reaches
// its bound deep inside the whole file system; the run still succeeds.
TEST_F(ProfileFolderScan, ALinkToTheRootIsWalkedBreadthFirst)
{
    MakeFolders(UserFolder() + "/press");
    ASSERT_EQ(symlink("/", (UserFolder() + "/0-root").c_str()), 0);
    SaveDescribed(UserFolder() + "/top.icc", L"Top Shop");
    SaveDescribed(UserFolder() + "/press/deep.icc", L"Deep Shop");

    const ProgramRun list = List();
    ASSERT_NE(list.exitCode, kTimedOut) << "the scan hung";
    EXPECT_EQ(list.exitCode, 0) << list.err;
    const std::vector<std::string> installed = Installed(list.out);
    EXPECT_EQ(Count(installed, Line("top.icc", "Top Shop", UserFolder() + "/top.icc")), 1)
        << list.out;
    EXPECT_EQ(Count(installed, Line("deep.icc", "Deep Shop", UserFolder() + "/press/deep.icc")), 1)
        << list.out;
    // A file system has more than the bound within a few levels of /.
    EXPECT_NE(list.err.find("huebox-convert: warning: stopped looking for installed profiles "
                            "after 20000 files and folders\n"),
              std::string::npos)
        << list.err;
}

// The scan names 20000 files and folders in all, across the folders it
// looks in: with that many it finds the profiles in both, one more and the
// system's folder, looked in last, is never reached; it says so, and the
// list is still a success.
TEST_F(ProfileFolderScan, TheScanStopsAfterABoundOfFilesAndFolders)
{
    MakeFolders(UserFolder());
    MakeFolders(SystemFolder());
    SaveDescribed(UserFolder() + "/a.icc", L"First Shop");
    SaveDescribed(SystemFolder() + "/z.icc", L"Last Shop");
    // With a.icc, 19999 in the user's folder: empty folders count too.
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(mkdir((UserFolder() + "/d" + std::to_string(1000 + i)).c_str(), 0755), 0);
    const auto file = [this](int i) { return UserFolder() + "/n" + std::to_string(100000 + i); };
    for (int i = 0; i < 19898; ++i) {
        const int fd = open(file(i).c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        ASSERT_GE(fd, 0) << file(i);
        close(fd);
    }
    const std::string first = Line("a.icc", "First Shop", UserFolder() + "/a.icc");
    const std::string last = Line("z.icc", "Last Shop", SystemFolder() + "/z.icc");

    // /var/lib/color/icc is looked in after the system's folder: what it
    // holds would count too.
    struct stat status;
    if (stat("/var/lib/color/icc", &status) != 0) {
        SCOPED_TRACE("20000 in all");
        const ProgramRun list = List();
        ASSERT_NE(list.exitCode, kTimedOut);
        EXPECT_EQ(list.exitCode, 0);
        EXPECT_EQ(list.err, "");
        EXPECT_EQ(Installed(list.out), (std::vector<std::string>{first, last}));
    }

    const int fd = open(file(19898).c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    ASSERT_GE(fd, 0);
    close(fd);
    SCOPED_TRACE("20001 in all");
    const ProgramRun list = List();
    ASSERT_NE(list.exitCode, kTimedOut);
    EXPECT_EQ(list.exitCode, 0);
    EXPECT_EQ(list.err, "huebox-convert: warning: stopped looking for installed profiles after "
                        "20000 files and folders\n");
    EXPECT_EQ(Installed(list.out), std::vector<std::string>{first});
}

// Changes the working folder for a while.
class InFolder
{
  public:
    explicit InFolder(const std::string &folder)
    {
        char here[4096];
        if (getcwd(here, sizeof here))
            before_ = here;
        EXPECT_EQ(chdir(folder.c_str()), 0) << folder;
    }
    ~InFolder() { EXPECT_EQ(chdir(before_.c_str()), 0); }
    InFolder(const InFolder &) = delete;
    InFolder &operator=(const InFolder &) = delete;

  private:
    std::string before_;
};

// A relative folder in XDG_DATA_HOME or XDG_DATA_DIRS is left out, not looked
// for where the program happens to be started: run from a folder that holds
// color/icc/near.icc, the profile is neither listed nor found by name. A
// relative XDG_DATA_HOME leaves the default ~/.local/share in its place, and
// the absolute folders beside a relative one are still looked in.
TEST_F(ProfileFolderScan, RelativeDataFoldersAreLeftOut)
{
    const std::string work = Path("work");
    MakeFolders(work + "/color/icc");
    MakeFolders(work + "/share/color/icc");
    MakeFolders(Path("home/.local/share/color/icc"));
    MakeFolders(SystemFolder());
    SaveDescribed(work + "/color/icc/near.icc", L"Near Shop");
    SaveDescribed(work + "/share/color/icc/near.icc", L"Near Shop");
    SaveDescribed(Path("home/.local/share/color/icc/home.icc"), L"Home Shop");
    SaveDescribed(SystemFolder() + "/far.icc", L"Far Shop");
    const std::string home =
        Line("home.icc", "Home Shop", Path("home/.local/share/color/icc/home.icc"));
    const std::string far = Line("far.icc", "Far Shop", SystemFolder() + "/far.icc");

    const InFolder inWork(work);
    const struct
    {
        std::string dataHome, dataDirs;
        std::vector<std::string> listed;
    } cases[] = {
        {Path("data"), ".", {}},
        {Path("data"), "share", {}},
        {Path("data"), "./:share/:" + Path("system"), {far}},
        {".", Path("system"), {far, home}},
        {"share", Path("system"), {far, home}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE("XDG_DATA_HOME=" + c.dataHome + " XDG_DATA_DIRS=" + c.dataDirs);
        const std::vector<std::string> environment = Environment(c.dataHome, c.dataDirs);
        const ProgramRun list = Guarded({"--list-conditions"}, environment);
        EXPECT_EQ(list.exitCode, 0) << list.err;
        EXPECT_EQ(Installed(list.out), c.listed);
        const ProgramRun named =
            Guarded({"--print=Near Shop", "20", "40", "60", "10"}, environment);
        EXPECT_EQ(named.exitCode, 2);
        EXPECT_EQ(named.out, "");
        EXPECT_NE(named.err.find("unknown print condition 'Near Shop'"), std::string::npos)
            << named.err;
    }
}

// A FIFO, a link to one and a link to a device, all named like profiles,
// beside a profile: the scan opens none of them as a profile and never
// waits on one; the profile beside them is listed and found by name.
TEST_F(ProfileFolderScan, FifosAndDevicesInAFolderAreSkipped)
{
    MakeFolders(UserFolder());
    ASSERT_EQ(mkfifo((UserFolder() + "/pipe.icc").c_str(), 0644), 0);
    ASSERT_EQ(symlink("pipe.icc", (UserFolder() + "/pipe-link.icc").c_str()), 0);
    ASSERT_EQ(symlink("/dev/zero", (UserFolder() + "/zero.icc").c_str()), 0);
    SaveDescribed(UserFolder() + "/shop.icc", L"Shop Beside");

    const ProgramRun list = List();
    ASSERT_NE(list.exitCode, kTimedOut) << "the scan waited on a FIFO or a device";
    EXPECT_EQ(list.exitCode, 0);
    EXPECT_EQ(list.err, "");
    EXPECT_EQ(Installed(list.out), std::vector<std::string>{Line("shop.icc", "Shop Beside",
                                                                 UserFolder() + "/shop.icc")});

    const std::string fogra39 =
        Guarded({"--print=fogra39", "20", "40", "60", "10"}, Environment()).out;
    const ProgramRun named =
        Guarded({"--print=shop beside", "20", "40", "60", "10"}, Environment());
    ASSERT_NE(named.exitCode, kTimedOut);
    EXPECT_EQ(named.exitCode, 0) << named.err;
    EXPECT_EQ(named.out, fogra39);
}

// A profile named on the command line that is a FIFO (no writer ever comes),
// a link to one, a device or a folder is refused before anything is read
// from it, with exit status 2 and the reason.
TEST_F(ProfileFolderScan, ProfilesThatAreNoRegularFileAreRefusedAtOnce)
{
    ASSERT_EQ(mkfifo(Path("pipe.icc").c_str(), 0644), 0);
    ASSERT_EQ(symlink(Path("pipe.icc").c_str(), Path("link.icc").c_str()), 0);
    MakeFolders(Path("folder.icc"));
    const struct
    {
        std::string file;
        const char *why;
    } rows[] = {
        {Path("pipe.icc"), "is not a regular file"},
        {Path("link.icc"), "is not a regular file"},
        {"/dev/zero", "is not a regular file"},
        {Path("folder.icc"), "is a directory, not a file"},
        {Path("missing.icc"), "cannot be read: No such file or directory"},
    };
    for (const auto &row : rows)
        for (const std::string option : {"--print=", "--profile="})
            for (const bool inks : {false, true}) {
                SCOPED_TRACE(option + row.file + (inks ? " --inks" : ""));
                std::vector<std::string> arguments = {option + row.file};
                if (inks)
                    arguments.insert(arguments.end(), {"--inks", "#808080"});
                else
                    arguments.insert(arguments.end(), {"20", "40", "60", "10"});
                const ProgramRun run = Guarded(arguments, Environment());
                ASSERT_NE(run.exitCode, kTimedOut) << "waited on " << row.file;
                EXPECT_EQ(run.exitCode, 2);
                EXPECT_EQ(run.out, "");
                EXPECT_EQ(run.err,
                          "huebox-convert: the print profile " + row.file + " " + row.why + "\n");
            }
}

// The file named by --print swapped again and again, by rename(2), between
// a profile and a FIFO while the program opens it: whichever it meets, it
// ends, with the profile's code or refusing the FIFO; it never opens the
// FIFO as a profile and waits for a writer.
TEST_F(ProfileFolderScan, AProfileSwappedForAFifoNeverHangs)
{
    const std::string profile = Path("profile.icc"), fifo = Path("fifo.icc"),
                      next = Path("next.icc"), swapped = Path("swapped.icc");
    std::ofstream(profile, std::ios::binary) << std::ifstream(kFogra39, std::ios::binary).rdbuf();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    ASSERT_EQ(link(profile.c_str(), swapped.c_str()), 0);
    const std::vector<std::string> arguments = {"--print=" + swapped, "20", "40", "60", "10"};
    const ProgramRun expected = Guarded(arguments, Environment());
    ASSERT_EQ(expected.exitCode, 0) << expected.err;
    ASSERT_EQ(expected.out, Guarded({"--print=fogra39", "20", "40", "60", "10"}, {}).out);

    // The path always names one or the other: each is linked to a spare name
    // and renamed over it, which replaces it at once.
    std::atomic<bool> stop{false};
    std::thread swapper([&] {
        for (bool toFifo = true; !stop; toFifo = !toFifo) {
            unlink(next.c_str());
            if (link((toFifo ? fifo : profile).c_str(), next.c_str()) == 0)
                rename(next.c_str(), swapped.c_str());
        }
    });
    int printed = 0, refused = 0;
    for (int run = 0; run < 300; ++run) {
        const ProgramRun convert = Guarded(arguments, Environment());
        if (convert.exitCode == kTimedOut) {
            ADD_FAILURE() << "run " << run << " waited on the FIFO";
            break;
        }
        if (convert.exitCode == 0) {
            ++printed;
            EXPECT_EQ(convert.out, expected.out);
            EXPECT_EQ(convert.err, "");
        } else {
            ++refused;
            EXPECT_EQ(convert.exitCode, 2);
            EXPECT_EQ(convert.out, "");
            EXPECT_EQ(convert.err,
                      "huebox-convert: the print profile " + swapped + " is not a regular file\n");
        }
        if (HasFailure())
            break;
    }
    stop = true;
    swapper.join();
    // How often each came up depends on the scheduler: recorded, not checked.
    RecordProperty("printed", printed);
    RecordProperty("refused", refused);
}

// Descriptions reach the list escaped, so that its lines and tab-separated
// fields stay whole and nothing reaches the terminal raw: a tab, an escape
// sequence, a right-to-left override (U+202E) and a newline in a file's
// name each become \xNN.
TEST_F(ProfileFolderScan, DescriptionsAreEscapedInTheList)
{
    MakeFolders(UserFolder());
    SaveDescribed(UserFolder() + "/tab.icc", L"Tab\there");
    SaveDescribed(UserFolder() + "/escape.icc", L"Esc\x1b[31mred");
    SaveDescribed(UserFolder() + "/override.icc", L"abc\u202edcba");
    SaveDescribed(UserFolder() + "/new\nline.icc", L"");

    const ProgramRun list = List();
    EXPECT_EQ(list.exitCode, 0) << list.err;
    EXPECT_EQ(list.err, "");
    const std::vector<std::string> installed = Installed(list.out);
    EXPECT_EQ(installed,
              (std::vector<std::string>{
                  Line("override.icc", "abc\\xe2\\x80\\xaedcba", UserFolder() + "/override.icc"),
                  Line("escape.icc", "Esc\\x1b[31mred", UserFolder() + "/escape.icc"),
                  Line("new\\x0aline.icc", "new\\x0aline.icc", UserFolder() + "/new\\x0aline.icc"),
                  Line("tab.icc", "Tab\\x09here", UserFolder() + "/tab.icc"),
              }));
    for (const std::string &line : Lines(list.out))
        EXPECT_EQ(Fields(line).size(), 4u) << line;
}

// A description of 100,000 characters: listed in its line like any other,
// found by it, and cut short in the column title.
TEST_F(ProfileFolderScan, AVeryLongDescription)
{
    MakeFolders(UserFolder());
    std::wstring wide;
    std::string description;
    for (int i = 0; i < 100000; ++i) {
        wide += static_cast<wchar_t>(L'a' + i % 26);
        description += static_cast<char>('a' + i % 26);
    }
    SaveDescribed(UserFolder() + "/long.icc", wide);

    const ProgramRun list = List();
    ASSERT_EQ(list.exitCode, 0) << list.err;
    EXPECT_EQ(list.err, "");
    const std::vector<std::string> installed = Installed(list.out);
    ASSERT_EQ(installed.size(), 1u);
    const std::vector<std::string> fields = Fields(installed.front());
    ASSERT_EQ(fields.size(), 4u);
    EXPECT_EQ(fields[0], "long.icc");
    // Whole or cut short with "...", the list's description is the profile's.
    const std::string shown =
        fields[1].size() > 3 && fields[1].substr(fields[1].size() - 3) == "..."
            ? fields[1].substr(0, fields[1].size() - 3)
            : fields[1];
    EXPECT_FALSE(shown.empty());
    EXPECT_EQ(description.compare(0, shown.size(), shown), 0);
    EXPECT_EQ(fields[3], UserFolder() + "/long.icc");

    const ProgramRun titled =
        Guarded({"--print=" + description, "--header"}, Environment(), "C M Y K\n");
    EXPECT_EQ(titled.exitCode, 0) << titled.err.substr(0, 200);
    const std::string opening = "printed code (", closing = "...)\n";
    ASSERT_GT(titled.out.size(), opening.size() + closing.size());
    EXPECT_EQ(titled.out.substr(0, opening.size()), opening);
    EXPECT_EQ(titled.out.substr(titled.out.size() - closing.size()), closing);
    const std::string name =
        titled.out.substr(opening.size(), titled.out.size() - opening.size() - closing.size() + 3);
    EXPECT_LE(name.size(), 80u) << name;
    EXPECT_EQ(description.compare(0, name.size() - 3, name, 0, name.size() - 3), 0) << name;
}

// A profile described by a condition's own name, in any case, is a profile
// of its own: listed on its own line, under its file's name, beside the
// condition built in.
TEST_F(ProfileFolderScan, ADescriptionThatIsAConditionsName)
{
    MakeFolders(UserFolder());
    SaveDescribed(UserFolder() + "/mine.icc", L"coated paper (FOGRA39)");
    SaveDescribed(UserFolder() + "/yours.icc", L"Uncoated Paper (fogra29)");

    const ProgramRun list = List();
    EXPECT_EQ(list.exitCode, 0) << list.err;
    const std::vector<std::string> lines = Lines(list.out);
    EXPECT_EQ(Count(lines, "fogra39\tcoated paper (FOGRA39)\t330 %\tbuilt in"), 1);
    EXPECT_EQ(Installed(list.out),
              (std::vector<std::string>{
                  Line("mine.icc", "coated paper (FOGRA39)", UserFolder() + "/mine.icc"),
                  Line("yours.icc", "Uncoated Paper (fogra29)", UserFolder() + "/yours.icc")}));
}

} // namespace
