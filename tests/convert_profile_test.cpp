// huebox-convert with a printer's profile given as a file, run as a process:
// the very profile of a condition Huebox carries answers as that condition
// does (also saved as ICC v4); a profile made here by ArgyllCMS at another
// ink limit and black generation prints as LittleCMS says and gives inks
// that print as the codes, within the limit read from it; one without a
// table from colours to inks still gives inks; files that are no usable
// printer's profile end the run before any input is read.
#include "run_program.h"

#include <gtest/gtest.h>
#include <lcms2.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

const std::string kProgram = HUEBOX_CONVERT;
const std::string kFogra39 = std::string(HUEBOX_PROFILES) + "/fogra39.icc";

ProgramRun Convert(const std::vector<std::string> &arguments, const std::string &input = "")
{
    ProgramInput in;
    in.text = input;
    return RunProgram(kProgram, arguments, in);
}

std::string Read(const std::string &path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

void Write(const std::string &path, const std::string &bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// A working folder for the test program's profiles, removed at the end.
class ProfileFiles : public testing::Test
{
  protected:
    static void SetUpTestSuite()
    {
        char pattern[] = "/tmp/huebox-profiles-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
    }
    static void TearDownTestSuite()
    {
        const std::string remove = "rm -rf '" + folder_ + "'";
        EXPECT_EQ(std::system(remove.c_str()), 0);
    }
    static std::string Path(const std::string &name) { return folder_ + "/" + name; }

    // FOGRA39's profile changed by LittleCMS and saved: as ICC v4, or without
    // its tables from colours to inks.
    static std::string Changed(const std::string &name, bool v4, bool withoutB2A)
    {
        cmsHPROFILE profile = cmsOpenProfileFromFile(kFogra39.c_str(), "r");
        EXPECT_NE(profile, nullptr);
        if (v4)
            cmsSetProfileVersion(profile, 4.3);
        if (withoutB2A)
            for (cmsTagSignature tag : {cmsSigBToA0Tag, cmsSigBToA1Tag, cmsSigBToA2Tag})
                cmsWriteTag(profile, tag, nullptr);
        const std::string path = Path(name);
        EXPECT_TRUE(cmsSaveProfileToFile(profile, path.c_str()));
        cmsCloseProfile(profile);
        return path;
    }

    static std::string folder_;
};
std::string ProfileFiles::folder_;

// Ink mixes, one a line: a grid of every 20 %, then random ones.
std::string MixLines()
{
    std::string lines;
    for (int c = 0; c <= 100; c += 20)
        for (int m = 0; m <= 100; m += 20)
            for (int y = 0; y <= 100; y += 20)
                for (int k = 0; k <= 100; k += 25)
                    lines += std::to_string(c) + " " + std::to_string(m) + " " + std::to_string(y) +
                             " " + std::to_string(k) + "\n";
    std::mt19937 random(5);
    for (int i = 0; i < 300; ++i) {
        for (int ink = 0; ink < 4; ++ink)
            lines += std::to_string(random() % 101) + (ink < 3 ? " " : "\n");
    }
    return lines;
}

std::string RandomCodes(int count, unsigned seed)
{
    std::mt19937 random(seed);
    std::string lines;
    char code[16];
    for (int i = 0; i < count; ++i) {
        std::snprintf(code, sizeof code, "#%06x\n", static_cast<unsigned>(random() & 0xffffff));
        lines += code;
    }
    return lines;
}

// The CIEDE2000 of each answer of `--inks --details`, sorted; every answer's
// inks within `limit` in all.
std::vector<double> SortedDeltaEs(const std::string &out, int limit)
{
    std::vector<double> deltaEs;
    for (const std::string &line : Lines(out)) {
        std::istringstream read(line);
        int c = 0, m = 0, y = 0, k = 0;
        std::string code;
        double deltaE = 0;
        EXPECT_TRUE(read >> c >> m >> y >> k >> code >> deltaE) << line;
        EXPECT_LE(c + m + y + k, limit) << line;
        deltaEs.push_back(deltaE);
    }
    std::sort(deltaEs.begin(), deltaEs.end());
    return deltaEs;
}

// The file of a condition Huebox carries, and the same saved as ICC v4:
// the same printed colours and the same inks for codes as the condition
// itself, within the same ink limit (330 %, read from the file's table).
TEST_F(ProfileFiles, TheProfileOfAConditionAnswersAsTheCondition)
{
    const std::string mixes = MixLines(), codes = RandomCodes(300, 9);
    const ProgramRun printed = Convert({"--print=fogra39"}, mixes);
    const ProgramRun inks = Convert({"--inks", "--print=fogra39", "--details"}, codes);
    ASSERT_EQ(printed.exitCode, 0);
    for (const std::string &file : {kFogra39, Changed("fogra39-v4.icc", true, false)}) {
        SCOPED_TRACE(file);
        const ProgramRun fromFile = Convert({"--print=" + file}, mixes);
        EXPECT_EQ(fromFile.exitCode, 0) << fromFile.err;
        EXPECT_EQ(fromFile.out, printed.out);
        const ProgramRun inksFromFile = Convert({"--inks", "--profile", file, "--details"}, codes);
        EXPECT_EQ(inksFromFile.out, inks.out);
        // Named by the profile's description where the condition would be.
        const ProgramRun titled = Convert({"--print=" + file, "--header"}, "C M Y K\n");
        EXPECT_EQ(titled.out, "printed code (Huebox coated paper (FOGRA39L))\n");
    }
}

// A print shop's profile: made here from FOGRA29's measurements at 260 %
// with heavy black generation. Its printed colours are LittleCMS's transform
// of the file; its inks print as the codes that it prints (CIEDE2000 median
// 0.2, the nearest mix at most 0.6 on the whole-percent grid), never above
// 260 % in all, and reach that limit for the deepest black.
TEST_F(ProfileFiles, AProfileMadeByArgyllCms)
{
    const std::string base = Path("shop");
    Write(base + ".ti3", Read("/usr/share/color/icc/FOGRA29L.ti3"));
    const std::string make =
        "colprof -ql -kh -l260 -nc -D 'Shop uncoated 260' '" + base + "' > /dev/null";
    ASSERT_EQ(std::system(make.c_str()), 0) << make;
    const std::string file = base + ".icc";

    // The oracle: LittleCMS from the file to sRGB, relative colorimetric,
    // no black point compensation, in floating point.
    cmsHPROFILE profile = cmsOpenProfileFromFile(file.c_str(), "r");
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    cmsHTRANSFORM toScreen = cmsCreateTransform(profile, TYPE_CMYK_DBL, srgb, TYPE_RGB_DBL,
                                                INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOCACHE);
    ASSERT_NE(toScreen, nullptr);
    const std::string mixes = MixLines();
    const ProgramRun printed = Convert({"--print=" + file}, mixes);
    ASSERT_EQ(printed.exitCode, 0) << printed.err;
    const std::vector<std::string> answers = Lines(printed.out);
    std::istringstream mixLines(mixes);
    std::string printableCodes;
    int worst = 0;
    for (const std::string &answer : answers) {
        double inks[4], rgb[3];
        mixLines >> inks[0] >> inks[1] >> inks[2] >> inks[3];
        cmsDoTransform(toScreen, inks, rgb, 1);
        unsigned channels[3];
        ASSERT_EQ(
            std::sscanf(answer.c_str(), "#%2x%2x%2x", &channels[0], &channels[1], &channels[2]), 3);
        for (int i = 0; i < 3; ++i) {
            const long expected = std::lround(std::clamp(rgb[i], 0.0, 1.0) * 255);
            worst = std::max(worst, static_cast<int>(std::labs(expected - long(channels[i]))));
        }
        // Codes that surely print: within the limit, and inside sRGB (a
        // code clipped into it may lie beyond what the inks print).
        const auto inside = [](double v) { return v > 0.02 && v < 0.98; };
        if (inks[0] + inks[1] + inks[2] + inks[3] <= 240 && inside(rgb[0]) && inside(rgb[1]) &&
            inside(rgb[2]))
            printableCodes += answer + "\n";
    }
    cmsDeleteTransform(toScreen);
    cmsCloseProfile(srgb);
    cmsCloseProfile(profile);
    // The program's sRGB encoding rounds on its own: a level at most.
    EXPECT_LE(worst, 1);

    // The nearest mix within 0.6 of every such code; the clean recipe may
    // print up to 0.5 farther, and keeps every code that prints printable.
    for (const bool nearest : {true, false}) {
        SCOPED_TRACE(nearest ? "--nearest" : "clean recipe");
        std::vector<std::string> arguments = {"--inks", "--print=" + file, "--details"};
        if (nearest)
            arguments.push_back("--nearest");
        const ProgramRun inks = Convert(arguments, printableCodes);
        EXPECT_EQ(inks.exitCode, 0) << inks.err;
        const std::vector<double> deltaEs = SortedDeltaEs(inks.out, 260);
        ASSERT_FALSE(deltaEs.empty());
        EXPECT_LE(deltaEs[deltaEs.size() / 2], 0.2);
        EXPECT_LE(deltaEs.back(), nearest ? 0.6 : 1.0);
    }

    const ProgramRun black = Convert({"--inks", "--print=" + file}, "#000000\n");
    int c, m, y, k;
    ASSERT_EQ(std::sscanf(black.out.c_str(), "%d %d %d %d", &c, &m, &y, &k), 4) << black.out;
    EXPECT_GE(c + m + y + k, 255);
    EXPECT_LE(c + m + y + k, 260);
}

// Without a table from colours to inks the search starts from the table the
// other way; without a limit given, 400 % is assumed, and said.
TEST_F(ProfileFiles, AProfileWithoutTableToInks)
{
    const std::string file = Changed("fogra39-one-way.icc", false, true);
    std::string codes;
    const ProgramRun printed = Convert({"--print=fogra39"}, MixLines());
    for (const std::string &line : Lines(printed.out))
        codes += line + "\n";
    const ProgramRun inks =
        Convert({"--inks", "--print=" + file, "--ink-limit=330", "--details"}, codes);
    EXPECT_EQ(inks.exitCode, 0);
    EXPECT_EQ(inks.err.find("assumed"), std::string::npos) << inks.err;
    const std::vector<double> deltaEs = SortedDeltaEs(inks.out, 330);
    ASSERT_FALSE(deltaEs.empty());
    // The mixes above 330 % print colours that 330 % may not reach.
    EXPECT_LE(deltaEs[deltaEs.size() / 2], 0.2);

    const ProgramRun assumed = Convert({"--inks", "--print=" + file}, "#808080\n");
    EXPECT_EQ(assumed.exitCode, 0);
    EXPECT_EQ(assumed.err, "huebox-convert: warning: the print profile " + file +
                               " has no usable table from colours to inks to read its ink limit "
                               "from: 400 % assumed (--ink-limit=N sets it)\n");
}

// Files that are no usable printer's profile: named with the reason, exit
// status 2, nothing read or written.
TEST_F(ProfileFiles, UnusableFilesEndTheRunFirst)
{
    const std::string fogra39 = Read(kFogra39);
    Write(Path("empty.icc"), "");
    Write(Path("garbage.icc"), std::string(512, 'x'));
    Write(Path("cut.icc"), fogra39.substr(0, 3000));
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    cmsSaveProfileToFile(srgb, Path("screen.icc").c_str());
    cmsCloseProfile(srgb);
    const struct
    {
        std::string file;
        std::string why;
    } rows[] = {
        {Path("missing.icc"), "cannot be read: No such file or directory"},
        {folder_, "is a directory, not a file"},
        {Path("empty.icc"), "is empty"},
        {Path("garbage.icc"), "could not be read: "},
        {"/dev/null", "is not a regular file"},
        {Path("cut.icc"), "could not be read: "},
        {Path("screen.icc"), "is a display profile, not a printer's (output) profile"},
        {Path("\x1b]0;x\x07.icc"), "cannot be read: No such file or directory"},
    };
    for (const auto &row : rows)
        for (const bool inks : {false, true}) {
            SCOPED_TRACE(row.file);
            std::vector<std::string> arguments = {"--profile=" + row.file};
            if (inks)
                arguments.insert(arguments.begin(), "--inks");
            const ProgramRun run = Convert(arguments, inks ? "#808080\n" : "20 40 60 10\n");
            EXPECT_EQ(run.exitCode, 2);
            EXPECT_EQ(run.out, "");
            std::string shown;
            for (const char ch : row.file)
                if (ch == '\x1b')
                    shown += "\\x1b";
                else if (ch == '\x07')
                    shown += "\\x07";
                else
                    shown += ch;
            const std::string opening = "huebox-convert: the print profile " + shown + " ";
            EXPECT_EQ(run.err.substr(0, opening.size() + row.why.size()), opening + row.why)
                << run.err;
        }
}

// Sets environment variables for the programs this test starts, and puts
// them back.
class ScopedEnvironment
{
  public:
    ScopedEnvironment(std::initializer_list<std::pair<const char *, std::string>> values)
    {
        for (const auto &[name, value] : values) {
            const char *before = std::getenv(name);
            saved_.push_back({name, before ? std::optional<std::string>(before) : std::nullopt});
            setenv(name, value.c_str(), 1);
        }
    }
    ~ScopedEnvironment()
    {
        for (const auto &[name, value] : saved_)
            value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    }

  private:
    std::vector<std::pair<const char *, std::optional<std::string>>> saved_;
};

// The three renderings of the printed colour, for each condition's profile
// (as a built-in condition and as a file), against LittleCMS's transform to
// sRGB made directly with that intent and flag: the paper white and full
// black included. The inks for a code aim at the code as that rendering
// shows it: the printed colours of mixes come back as inks that print the
// same.
TEST_F(ProfileFiles, Renderings)
{
    const struct
    {
        const char *key;
        cmsUInt32Number intent;
        cmsUInt32Number flags;
    } renderings[] = {
        {"relative", INTENT_RELATIVE_COLORIMETRIC, 0},
        {"bpc", INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_BLACKPOINTCOMPENSATION},
        {"paper", INTENT_ABSOLUTE_COLORIMETRIC, 0},
    };
    std::string mixes = "0 0 0 0\n0 0 0 100\n100 100 100 100\n" + MixLines();
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    for (const char *condition : {"fogra39", "fogra29", "gracol", "swop"}) {
        const std::string file = std::string(HUEBOX_PROFILES) + "/" + condition + ".icc";
        cmsHPROFILE profile = cmsOpenProfileFromFile(file.c_str(), "r");
        ASSERT_NE(profile, nullptr) << file;
        std::string paperWhites;
        for (const auto &rendering : renderings) {
            SCOPED_TRACE(std::string(condition) + " " + rendering.key);
            cmsHTRANSFORM oracle =
                cmsCreateTransform(profile, TYPE_CMYK_DBL, srgb, TYPE_RGB_DBL, rendering.intent,
                                   rendering.flags | cmsFLAGS_NOCACHE);
            ASSERT_NE(oracle, nullptr);
            const std::string render = std::string("--render=") + rendering.key;
            const ProgramRun builtIn =
                Convert({"--print=" + std::string(condition), render}, mixes);
            const ProgramRun fromFile = Convert({"--print=" + file, render}, mixes);
            EXPECT_EQ(builtIn.exitCode, 0) << builtIn.err;
            EXPECT_EQ(fromFile.out, builtIn.out);
            std::istringstream mixLines(mixes);
            int worst = 0;
            for (const std::string &answer : Lines(builtIn.out)) {
                double inks[4], rgb[3];
                mixLines >> inks[0] >> inks[1] >> inks[2] >> inks[3];
                cmsDoTransform(oracle, inks, rgb, 1);
                unsigned channel[3];
                ASSERT_EQ(std::sscanf(answer.c_str(), "#%2x%2x%2x", &channel[0], &channel[1],
                                      &channel[2]),
                          3);
                for (int i = 0; i < 3; ++i)
                    worst = std::max(worst,
                                     std::abs(int(std::lround(std::clamp(rgb[i], 0.0, 1.0) * 255)) -
                                              int(channel[i])));
            }
            cmsDeleteTransform(oracle);
            EXPECT_LE(worst, 1);
            paperWhites += Lines(builtIn.out).front() + " ";

            // Codes the press prints under this rendering, back to inks.
            std::string codes;
            const std::vector<std::string> printed = Lines(builtIn.out);
            for (std::size_t i = 3; i < printed.size(); i += 7)
                codes += printed[i] + "\n";
            const ProgramRun inks = Convert(
                {"--inks", "--print=" + std::string(condition), render, "--details", "--nearest"},
                codes);
            const std::vector<double> deltaEs = SortedDeltaEs(inks.out, 400);
            ASSERT_FALSE(deltaEs.empty());
            EXPECT_LE(deltaEs[deltaEs.size() / 2], 0.2);
        }
        cmsCloseProfile(profile);
        // The paper is white but when it is simulated.
        EXPECT_EQ(paperWhites.substr(0, 16), "#ffffff #ffffff ");
        EXPECT_NE(paperWhites.substr(16, 7), "#ffffff");
    }
    cmsCloseProfile(srgb);
}

// The bare --print takes a file that ends in .icc (here the profile of
// FOGRA39), and leaves any other argument alone.
TEST_F(ProfileFiles, BarePrintTakesAProfileFile)
{
    const std::string mixes = MixLines();
    const ProgramRun condition = Convert({"--print=fogra39"}, mixes);
    const ProgramRun bare = Convert({"--print", kFogra39}, mixes);
    EXPECT_EQ(bare.exitCode, 0) << bare.err;
    EXPECT_EQ(bare.out, condition.out);
    const std::string inputs = Path("mixes.txt");
    Write(inputs, mixes);
    const ProgramRun input = Convert({"--print", inputs});
    EXPECT_EQ(input.out, condition.out);
}

// FOGRA39's profile saved under the description `describe` writes, as ICC
// `version` when given.
void WriteWithDescription(const std::string &path, const std::function<void(cmsMLU *)> &describe,
                          std::optional<double> version = std::nullopt)
{
    cmsHPROFILE profile = cmsOpenProfileFromFile(kFogra39.c_str(), "r");
    ASSERT_NE(profile, nullptr);
    if (version)
        cmsSetProfileVersion(profile, *version);
    cmsMLU *text = cmsMLUalloc(nullptr, 1);
    describe(text);
    cmsWriteTag(profile, cmsSigProfileDescriptionTag, text);
    cmsMLUfree(text);
    EXPECT_TRUE(cmsSaveProfileToFile(profile, path.c_str()));
    cmsCloseProfile(profile);
}

// FOGRA39's profile under another description, or none.
void WriteDescribed(const std::string &path, const char *description)
{
    const auto ascii = [description](cmsMLU *text) {
        cmsMLUsetASCII(text, "en", "US", description);
    };
    WriteWithDescription(path, ascii);
}

// Profiles installed where Linux programs put them: found in the user's
// folders and the system's, in subfolders, each file once, by description
// (the file name without one), other kinds of profile and other files left
// out; --print=NAME takes a description or a file name in any case, after
// the built-in names.
TEST_F(ProfileFiles, InstalledProfiles)
{
    const std::string home = Path("home"), system = Path("system"), user = Path("user");
    for (const std::string &folder :
         {home + "/.color/icc", user + "/color/icc/press", system + "/color/icc"})
        ASSERT_EQ(std::system(("mkdir -p '" + folder + "'").c_str()), 0);
    WriteDescribed(user + "/color/icc/press/Shop.icc", "Our Shop Coated");
    WriteDescribed(home + "/.color/icc/plain.icm", "");
    // The same file again, through a link in the system's folder.
    ASSERT_EQ(symlink((user + "/color/icc/press/Shop.icc").c_str(),
                      (system + "/color/icc/again.icc").c_str()),
              0);
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    cmsSaveProfileToFile(srgb, (system + "/color/icc/screen.icc").c_str());
    cmsCloseProfile(srgb);
    Write(system + "/color/icc/notes.txt", "not a profile");
    Write(system + "/color/icc/broken.icc", "not a profile either");

    const ScopedEnvironment environment{
        {"HOME", home}, {"XDG_DATA_HOME", user}, {"XDG_DATA_DIRS", system + ":" + system}};
    const ProgramRun list = Convert({"--list-conditions"});
    EXPECT_EQ(list.exitCode, 0) << list.err;
    EXPECT_EQ(list.err, "");
    const std::vector<std::string> lines = Lines(list.out);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.front(), "fogra39\tcoated paper (FOGRA39)\t330 %\tbuilt in");
    const std::vector<std::string> installed(lines.end() - 2, lines.end());
    EXPECT_EQ(installed,
              (std::vector<std::string>{
                  "Shop.icc\tOur Shop Coated\t330 %\t" + user + "/color/icc/press/Shop.icc",
                  "plain.icm\tplain.icm\t330 %\t" + home + "/.color/icc/plain.icm"}));
    EXPECT_EQ(list.out.find("screen"), std::string::npos);
    EXPECT_EQ(list.out.find("again"), std::string::npos);

    const std::string mixes = MixLines();
    const ProgramRun condition = Convert({"--print=fogra39"}, mixes);
    for (const std::string name : {"our shop coated", "OUR SHOP COATED", "shop.icc", "plain.ICM"}) {
        SCOPED_TRACE(name);
        const ProgramRun run = Convert({"--print=" + name}, mixes);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, condition.out);
    }
    const ProgramRun titled = Convert({"--print=Our Shop Coated", "--header"}, "C M Y K\n");
    EXPECT_EQ(titled.out, "printed code (Our Shop Coated)\n");
    const ProgramRun unknown = Convert({"--print=Their Shop"}, "20 40 60 10\n");
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_EQ(unknown.out, "");
    EXPECT_NE(unknown.err.find("unknown print condition 'Their Shop'"), std::string::npos);
}

// FOGRA39's profile described in other letters than ASCII, saved by
// LittleCMS as ICC v2 (its description in Latin-1 bytes) or v4 (UTF-16).
void WriteWide(const std::string &path, const wchar_t *description, double version)
{
    const auto wide = [description](cmsMLU *text) { cmsMLUsetWide(text, "en", "US", description); };
    WriteWithDescription(path, wide, version);
}

// Descriptions beyond ASCII reach the list, --print=NAME and the titles as
// UTF-8, from ICC v2 and v4 alike; a control character in one is escaped.
TEST_F(ProfileFiles, DescriptionsInUtf8)
{
    const std::string icc = Path("utf8") + "/color/icc";
    ASSERT_EQ(std::system(("mkdir -p '" + icc + "'").c_str()), 0);
    WriteWide(icc + "/v2.icc", L"Papier couch\u00e9", 2.1);
    WriteWide(icc + "/v4.icc", L"Bl\u00e5 papir \u2013 \u65b0\u805e", 4.3);
    WriteWide(icc + "/escape.icc", L"Shop\x1b]0;x\x07", 4.3);
    const ScopedEnvironment environment{{"HOME", Path("utf8")},
                                        {"XDG_DATA_HOME", Path("utf8")},
                                        {"XDG_DATA_DIRS", Path("nothing")}};
    const ProgramRun list = Convert({"--list-conditions"});
    EXPECT_EQ(list.exitCode, 0) << list.err;
    const std::vector<std::string> lines = Lines(list.out);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()),
              (std::vector<std::string>{
                  "v4.icc\tBl\xc3\xa5 papir \xe2\x80\x93 \xe6\x96\xb0\xe8\x81\x9e\t330 %\t" + icc +
                      "/v4.icc",
                  "v2.icc\tPapier couch\xc3\xa9\t330 %\t" + icc + "/v2.icc",
                  "escape.icc\tShop\\x1b]0;x\\x07\t330 %\t" + icc + "/escape.icc"}));

    const ProgramRun titled = Convert({"--print=papier couch\xc3\xa9", "--header"}, "C M Y K\n");
    EXPECT_EQ(titled.exitCode, 0) << titled.err;
    EXPECT_EQ(titled.out, "printed code (Papier couch\xc3\xa9)\n");
    const ProgramRun file =
        Convert({"--print=" + icc + "/escape.icc", "--inks", "--header"}, "code\n");
    EXPECT_EQ(file.out, "C M Y K as printed with Shop\\x1b]0;x\\x07\n");
}

} // namespace

// A colour given as lab() is searched for as itself, not as the nearest
// #rrggbb: mixes printed by LittleCMS through the condition's own profile,
// written as lab(), come back as inks that print close to them; the cyan ink
// as measured (CIELAB 55/-37/-50 on coated paper, paper simulated), is the
// cyan ink alone; and a colour far beyond the press is named as lab().
TEST(CssColours, InksAimAtTheColourItself)
{
    cmsHPROFILE profile = cmsOpenProfileFromFile(kFogra39.c_str(), "r");
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    cmsHTRANSFORM toLab = cmsCreateTransform(profile, TYPE_CMYK_DBL, lab, TYPE_Lab_DBL,
                                             INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOCACHE);
    ASSERT_TRUE(toLab);
    const double mixes[][4] = {{30, 60, 10, 5}, {0, 0, 0, 37}, {85, 10, 40, 0}, {5, 20, 70, 0}};
    std::string input;
    for (const auto &mix : mixes) {
        cmsCIELab colour;
        cmsDoTransform(toLab, mix, &colour, 1);
        char text[96];
        std::snprintf(text, sizeof text, "lab(%.4f %.4f %.4f)\n", colour.L, colour.a, colour.b);
        input += text;
    }
    cmsDeleteTransform(toLab);
    cmsCloseProfile(profile);
    cmsCloseProfile(lab);

    const ProgramRun run = Convert({"--inks", "--print", "--nearest", "--details"}, input);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::istringstream answers(run.out);
    std::string line;
    int count = 0;
    while (std::getline(answers, line)) {
        ++count;
        std::istringstream fields(line);
        int c, m, y, k;
        std::string code;
        double deltaE = 99;
        fields >> c >> m >> y >> k >> code >> deltaE;
        // The search's nearest is the nearest around where it settled, along
        // the valley of mixes that trade black for the other three, which it
        // follows only towards less black: for 30 60 10 5 it settles on
        // 21 57 1 16, 0.13 away; the other three come back exactly.
        EXPECT_LT(deltaE, 0.25) << line;
    }
    EXPECT_EQ(count, 4) << run.out;

    const ProgramRun cyan =
        Convert({"--inks", "--print=fogra39", "--render=paper", "lab(55 -37 -50)"});
    EXPECT_EQ(cyan.out, "100 0 0 0\n");
    const ProgramRun beyond = Convert({"--inks", "--print", "lab(50 90 -90)"});
    EXPECT_NE(beyond.err.find("lab(50 90 -90) does not print on coated paper (FOGRA39)"),
              std::string::npos)
        << beyond.err;
}

// --form: the printed colour written as lab() is LittleCMS's own CIELAB of
// the mix (relative, and with the paper simulated, absolute), to the
// second decimal; every form reads back through --inks to inks that print
// as it; and the forms are refused where they mean nothing.
TEST(CssColours, FormsWriteThePrintedColourUnclipped)
{
    const double mixes[][4] = {{100, 0, 0, 0}, {0, 100, 0, 0},   {0, 0, 0, 100},
                               {0, 0, 0, 0},   {20, 40, 60, 10}, {70, 0, 100, 0}};
    std::string input;
    for (const auto &mix : mixes)
        input += std::to_string(int(mix[0])) + " " + std::to_string(int(mix[1])) + " " +
                 std::to_string(int(mix[2])) + " " + std::to_string(int(mix[3])) + "\n";
    cmsHPROFILE profile = cmsOpenProfileFromFile(kFogra39.c_str(), "r");
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    for (const bool paper : {false, true}) {
        SCOPED_TRACE(paper ? "paper" : "relative");
        cmsHTRANSFORM toLab = cmsCreateTransform(
            profile, TYPE_CMYK_DBL, lab, TYPE_Lab_DBL,
            paper ? INTENT_ABSOLUTE_COLORIMETRIC : INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOCACHE);
        ASSERT_TRUE(toLab);
        const ProgramRun run = Convert(
            {"--print", "--form=lab", paper ? "--render=paper" : "--render=relative"}, input);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        std::istringstream answers(run.out);
        for (const auto &mix : mixes) {
            std::string line;
            ASSERT_TRUE(std::getline(answers, line));
            double L, a, b;
            ASSERT_EQ(std::sscanf(line.c_str(), "lab(%lf %lf %lf)", &L, &a, &b), 3) << line;
            cmsCIELab expected;
            cmsDoTransform(toLab, mix, &expected, 1);
            EXPECT_NEAR(L, expected.L, 0.0051) << line;
            EXPECT_NEAR(a, expected.a, 0.0051) << line;
            EXPECT_NEAR(b, expected.b, 0.0051) << line;
        }
        cmsDeleteTransform(toLab);
    }
    cmsCloseProfile(profile);
    cmsCloseProfile(lab);

    // Full cyan lies beyond sRGB: lab() holds it, the code cannot.
    const std::string cyan = Convert({"--print", "--form=lab", "100", "0", "0", "0"}).out;
    const std::string clipped = Convert({"--print", "100", "0", "0", "0"}).out;
    EXPECT_NE(Convert({"--inks", "--print", "--details"}, cyan).out,
              Convert({"--inks", "--print", "--details"}, clipped).out);

    for (const char *form :
         {"--form=hex", "--form=rgb", "--form=lab", "--form=oklch", "--form=p3"}) {
        SCOPED_TRACE(form);
        const ProgramRun written = Convert({"--print", form}, input);
        ASSERT_EQ(written.exitCode, 0) << written.err;
        const ProgramRun back = Convert({"--inks", "--print", "--details"}, written.out);
        EXPECT_EQ(back.err.find("is no colour code"), std::string::npos) << back.err;
        std::istringstream answers(back.out);
        std::string line;
        int count = 0;
        while (std::getline(answers, line)) {
            ++count;
            std::istringstream fields(line);
            int c, m, y, k;
            std::string code;
            double deltaE = 99;
            fields >> c >> m >> y >> k >> code >> deltaE;
            // hex and rgb() are clipped to sRGB: full cyan comes back only
            // as near as its stand-in.
            const bool clippedForm =
                std::string(form) == "--form=hex" || std::string(form) == "--form=rgb";
            EXPECT_LT(deltaE, clippedForm && count == 1 ? 6.0 : 0.5) << line;
        }
        EXPECT_EQ(count, 6) << back.out;
    }

    const ProgramRun unknown = Convert({"--form=hsl", "1", "2", "3", "4"});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_NE(unknown.err.find("--form takes hex, rgb, lab, oklch or p3, not 'hsl'"),
              std::string::npos)
        << unknown.err;
    EXPECT_EQ(Convert({"--inks", "--form=lab", "#fff"}).exitCode, 2);
    // With --details, the printed colour in its form is one cell.
    const ProgramRun appended = Convert(
        {"--inks", "--print", "--details", "--form=lab", "--append", "--columns=2"}, "x;#00a1e4\n");
    EXPECT_NE(appended.out.find(";lab("), std::string::npos) << appended.out;
    EXPECT_EQ(std::count(appended.out.begin(), appended.out.end(), ';'), 7) << appended.out;
}
