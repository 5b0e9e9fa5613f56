// The profile cache and the profiles it holds: one object for each profile,
// whichever thread asks; and a profile that cannot be read or used is named
// in an error that carries LittleCMS's own reason, the reason of the thread
// that met it.
#include "lcms_errors.h"
#include "print_condition.h"
#include "print_profile.h"
#include "print_profiles.h"
#include "printed_colour.h"
#include "profile_cache.h"

#include <gtest/gtest.h>
#include <lcms2.h>
#include <lcms2_plugin.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using print_internal::PrintProfile;
using print_internal::ProfileOf;

// In print_accuracy_test.cpp: names the condition in test output.
void PrintTo(const PrintConditionInfo &info, std::ostream *out);

namespace {

using Bytes = std::vector<unsigned char>;

Bytes Saved(cmsHPROFILE profile)
{
    cmsUInt32Number size = 0;
    cmsSaveProfileToMem(profile, nullptr, &size);
    Bytes bytes(size);
    EXPECT_TRUE(size > 0 && cmsSaveProfileToMem(profile, bytes.data(), &size));
    cmsCloseProfile(profile);
    return bytes;
}

// Not a profile at all; a real one cut short.
Bytes Garbage()
{
    return Bytes(512, 'x');
}

Bytes CutShort()
{
    const ProfileBytes fogra39 = ProfileFor(PrintCondition::CoatedFogra39);
    return Bytes(fogra39.data, fogra39.data + 1000);
}

// A good profile, but of screen colours: no transform from inks.
Bytes ScreenProfile()
{
    return Saved(cmsCreate_sRGBProfile());
}

// A CMYK output profile with a table from ink to colour (all black) and none
// back.
Bytes WithoutB2A()
{
    cmsHPROFILE profile = cmsCreateProfilePlaceholder(nullptr);
    cmsSetProfileVersion(profile, 2.1);
    cmsSetDeviceClass(profile, cmsSigOutputClass);
    cmsSetColorSpace(profile, cmsSigCmykData);
    cmsSetPCS(profile, cmsSigLabData);
    cmsWriteTag(profile, cmsSigMediaWhitePointTag, cmsD50_XYZ());
    cmsPipeline *table = cmsPipelineAlloc(nullptr, 4, 3);
    cmsPipelineInsertStage(table, cmsAT_BEGIN, cmsStageAllocCLut16bit(nullptr, 2, 4, 3, nullptr));
    cmsWriteTag(profile, cmsSigAToB0Tag, table);
    cmsPipelineFree(table);
    return Saved(profile);
}

// What LittleCMS itself says when `attempt` fails in a context of its own:
// the oracle for the library's messages.
std::string LittleCmsReason(const std::function<bool(cmsContext)> &attempt)
{
    std::string reason;
    cmsContext context = cmsCreateContext(nullptr, &reason);
    cmsSetLogErrorHandlerTHR(context, [](cmsContext from, cmsUInt32Number, const char *text) {
        *static_cast<std::string *>(cmsGetContextUserData(from)) = text;
    });
    EXPECT_FALSE(attempt(context)) << "LittleCMS did not fail";
    cmsDeleteContext(context);
    return reason;
}

// The first failure on the library's way from a profile's bytes to its
// transforms from ink (`fromInks`) or its B2A table.
std::string FirstReason(const Bytes &bytes, bool fromInks)
{
    return LittleCmsReason([&](cmsContext context) {
        cmsHPROFILE profile = cmsOpenProfileFromMemTHR(context, bytes.data(),
                                                       static_cast<cmsUInt32Number>(bytes.size()));
        if (!profile)
            return false;
        cmsHPROFILE other =
            fromInks ? cmsCreateXYZProfileTHR(context) : cmsCreateLab4ProfileTHR(context, nullptr);
        cmsHTRANSFORM transform =
            fromInks ? cmsCreateTransformTHR(context, profile, TYPE_CMYK_FLT, other, TYPE_XYZ_FLT,
                                             INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOCACHE)
                     : cmsCreateTransformTHR(context, other, TYPE_Lab_DBL, profile, TYPE_CMYK_DBL,
                                             INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOCACHE);
        if (transform)
            cmsDeleteTransform(transform);
        cmsCloseProfile(other);
        cmsCloseProfile(profile);
        return transform != nullptr;
    });
}

// The message of the error that `attempt` throws, or a note that it threw none.
std::string ErrorOf(const std::function<void()> &attempt)
{
    try {
        attempt();
    } catch (const std::runtime_error &error) {
        return error.what();
    }
    return "(no error)";
}

std::string Open(const Bytes &bytes, const std::string &name)
{
    return ErrorOf([&] {
        PrintProfile::fromMemory("the print profile for " + name, bytes.data(), bytes.size(), 300);
    });
}

// Bytes that are no profile, and a profile cut short (its header and tag
// directory whole, its tables not).
TEST(PrintProfile, UnusableProfilesCarryLittleCmsReason)
{
    const struct
    {
        const char *name;
        Bytes bytes;
    } rows[] = {{"garbage", Garbage()}, {"cut short", CutShort()}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const std::string reason = FirstReason(row.bytes, true);
        ASSERT_FALSE(reason.empty());
        EXPECT_EQ(Open(row.bytes, row.name), "the print profile for " + std::string(row.name) +
                                                 " could not be read: " + reason);
    }
}

// Profiles LittleCMS reads well that are no printer's profile of CMYK inks.
TEST(PrintProfile, OnlyPrintersProfilesOfFourInks)
{
    const auto made = [](cmsProfileClassSignature deviceClass, cmsColorSpaceSignature space) {
        cmsHPROFILE profile = cmsCreateProfilePlaceholder(nullptr);
        cmsSetDeviceClass(profile, deviceClass);
        cmsSetColorSpace(profile, space);
        cmsSetPCS(profile, cmsSigLabData);
        return Saved(profile);
    };
    const struct
    {
        const char *name;
        Bytes bytes;
        const char *why;
    } rows[] = {
        {"screen", ScreenProfile(), "is a display profile, not a printer's (output) profile"},
        {"scanner", made(cmsSigInputClass, cmsSigRgbData),
         "is an input (scanner or camera) profile, not a printer's (output) profile"},
        {"link", made(cmsSigLinkClass, cmsSigCmykData),
         "is a device link, not a printer's (output) profile"},
        {"abstract", made(cmsSigAbstractClass, cmsSigLabData), "is no printer's (output) profile"},
        {"rgb printer", made(cmsSigOutputClass, cmsSigRgbData),
         "is for other colours than the four inks C, M, Y and K"},
        {"grey printer", made(cmsSigOutputClass, cmsSigGrayData),
         "is for other colours than the four inks C, M, Y and K"},
    };
    for (const auto &row : rows)
        EXPECT_EQ(Open(row.bytes, row.name),
                  "the print profile for " + std::string(row.name) + " " + row.why);
}

TEST(PrintProfile, ProfileWithoutB2ATableCarriesLittleCmsReason)
{
    const Bytes bytes = WithoutB2A();
    const std::string reason = FirstReason(bytes, false);
    ASSERT_FALSE(reason.empty());
    const auto profile =
        PrintProfile::fromMemory("the print profile for one-way", bytes.data(), bytes.size(), 300);
    ASSERT_NE(profile->toXyz(), nullptr);
    const std::string expected = "the print profile for one-way has no usable B2A table: " + reason;
    EXPECT_EQ(ErrorOf([&] { profile->toInks(); }), expected);
    EXPECT_EQ(ErrorOf([&] { profile->toInks(); }), expected) << "tried again";
}

// LittleCMS quotes bytes of a profile in some reasons (a tag's type): they
// reach a message escaped.
// FOGRA39's profile under another description, written by LittleCMS as
// ICC v2 or v4 from wide text (UTF-16 units in v4, Latin-1 bytes in v2), or
// as v2 from bytes as they are.
Bytes Described(double version, const wchar_t *wide, const char *bytes = nullptr)
{
    const ProfileBytes fogra39 = ProfileFor(PrintCondition::CoatedFogra39);
    cmsHPROFILE profile =
        cmsOpenProfileFromMem(fogra39.data, static_cast<cmsUInt32Number>(fogra39.size));
    cmsSetProfileVersion(profile, version);
    cmsMLU *text = cmsMLUalloc(nullptr, 1);
    if (bytes)
        cmsMLUsetASCII(text, "en", "US", bytes);
    else
        cmsMLUsetWide(text, "en", "US", wide);
    cmsWriteTag(profile, cmsSigProfileDescriptionTag, text);
    cmsMLUfree(text);
    return Saved(profile);
}

// A profile's description as UTF-8, however the file holds it.
TEST(PrintProfile, DescriptionsInUtf8)
{
    const struct
    {
        const char *what;
        Bytes profile;
        std::string description;
    } rows[] = {
        {"v2, Latin-1", Described(2.1, L"Papier couch\u00e9  "), "Papier couch\xc3\xa9"},
        {"v2, UTF-8 bytes", Described(2.1, nullptr, "Papier couch\xc3\xa9"),
         "Papier couch\xc3\xa9"},
        {"v2, ASCII", Described(2.1, L"Shop"), "Shop"},
        {"v4", Described(4.3, L"Papier couch\u00e9"), "Papier couch\xc3\xa9"},
        {"v4, beyond Latin-1", Described(4.3, L"\u65b0\u805e \u2013 \u0421\u041c"),
         "\xe6\x96\xb0\xe8\x81\x9e \xe2\x80\x93 \xd0\xa1\xd0\x9c"},
        {"v4, a control",
         Described(4.3, L"a\x1b"
                        "b"),
         "a\x1b"
         "b"},
        {"none", Described(2.1, nullptr, ""), ""},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        const auto opened =
            PrintProfile::fromMemory("a profile", row.profile.data(), row.profile.size(), 300);
        EXPECT_EQ(opened->description(), row.description);
    }
}

TEST(PrintProfile, ReasonsAreEscaped)
{
    print_internal::InstallLcmsErrorHandler();
    print_internal::ClearLcmsError();
    cmsSignalError(nullptr, cmsERROR_UNKNOWN_EXTENSION, "Unknown tag type '%s' found.", "\x1b[2J");
    EXPECT_EQ(print_internal::WithLcmsReason("the print profile x could not be read"),
              "the print profile x could not be read: Unknown tag type '\\x1b[2J' found.");
    print_internal::ClearLcmsError();
}

// A reason belongs to the thread that met it: two threads failing for
// different reasons at the same time each report their own.
TEST(PrintProfile, ReasonsStayWithTheirThread)
{
    const Bytes garbage = Garbage(), cutShort = CutShort();
    const std::string garbageError =
        "the print profile for garbage could not be read: " + FirstReason(garbage, true);
    const std::string cutShortError =
        "the print profile for cut short could not be read: " + FirstReason(cutShort, true);
    ASSERT_NE(garbageError, cutShortError);
    std::vector<std::string> wrong[2];
    const auto fail = [&](int which) {
        for (int i = 0; i < 300; ++i) {
            const std::string error =
                which == 0 ? Open(garbage, "garbage") : Open(cutShort, "cut short");
            if (error != (which == 0 ? garbageError : cutShortError))
                wrong[which].push_back(error);
        }
    };
    std::thread first(fail, 0), second(fail, 1);
    first.join();
    second.join();
    EXPECT_TRUE(wrong[0].empty()) << wrong[0].front();
    EXPECT_TRUE(wrong[1].empty()) << wrong[1].front();
}

class CachedProfile : public testing::TestWithParam<PrintConditionInfo>
{
};

// One profile object for a condition, whichever thread asks first, with
// the condition's name and ink limit, and one B2A transform.
TEST_P(CachedProfile, OneForEveryCaller)
{
    const PrintConditionInfo &info = GetParam();
    constexpr int kThreads = 4;
    const PrintProfile *seen[kThreads] = {};
    cmsHTRANSFORM toInks[kThreads] = {};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            seen[t] = &ProfileOf(info.condition);
            toInks[t] = seen[t]->toInks();
        });
    for (std::thread &thread : threads)
        thread.join();
    EXPECT_TRUE(AnyPrintProfileLoaded());
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(seen[t], &ProfileOf(info.condition));
        EXPECT_EQ(toInks[t], ProfileOf(info.condition).toInks());
    }
    const PrintProfile &profile = ProfileOf(info.condition);
    EXPECT_EQ(profile.name(), "the print profile for " + std::string(info.key));
    EXPECT_EQ(profile.inkLimit(), info.inkLimit);
    EXPECT_NE(profile.toXyz(), nullptr);
    EXPECT_NE(profile.toLab(), nullptr);
}

// The lightness of the darkest mix of a 5 % grid within `limit`.
double DarkestL(PrintCondition condition, int limit)
{
    double darkest = 100;
    for (int c = 0; c <= 100; c += 5)
        for (int m = 0; m <= 100; m += 5)
            for (int y = 0; y <= 100; y += 5)
                for (int k = 0; k <= 100; k += 5)
                    if (c + m + y + k <= limit)
                        darkest = std::min(darkest, PrintedLab(condition, c, m, y, k).L);
    return darkest;
}

// Opened without a limit, as a file is, a profile's limit is the total of
// the inks its B2A table gives for the deepest black; one without a B2A
// table gives 400 % and says that it assumed it. For the built-in profiles
// that reading is the limit the table lists from the standard, exactly, but
// on two papers: on newsprint within 1 % (the table's rounding: 239 % for
// 240 %), and on uncoated yellowish paper never more than it, as the paper
// prints its darkest colour with less ink (279 % for 320 %: L* 27.69, and
// the darkest mix of a 5 % grid within 320 % only L* 27.64; more ink no
// longer darkens).
TEST_P(CachedProfile, ReadsItsInkLimitFromItsTable)
{
    const PrintConditionInfo &info = GetParam();
    const ProfileBytes bytes = ProfileFor(info.condition);
    const auto opened = PrintProfile::fromMemory("file", bytes.data, bytes.size, 0);
    const int read = opened->inkLimit();
    EXPECT_FALSE(opened->inkLimitAssumed());
    if (info.condition == PrintCondition::NewsprintSnap) {
        EXPECT_NEAR(read, info.inkLimit, info.inkLimit / 100.0);
    } else if (info.condition == PrintCondition::UncoatedYellowishFogra30) {
        EXPECT_LE(read, info.inkLimit);
        const cmsCIELab black = {0, 0, 0};
        double inks[4] = {};
        cmsDoTransform(opened->toInks(), &black, inks, 1);
        const double tableBlack = PrintedLab(info.condition, inks[0], inks[1], inks[2], inks[3]).L;
        const double darkest = DarkestL(info.condition, info.inkLimit);
        EXPECT_LE(tableBlack, darkest + 0.1); // no darker colour left for more ink
        std::printf("%s: the table's deepest black, %d %%, prints at L* %.2f; the darkest mix "
                    "within %d %%, L* %.2f\n",
                    std::string(info.key).c_str(), read, tableBlack, info.inkLimit, darkest);
    } else {
        EXPECT_EQ(read, info.inkLimit);
    }
    const Bytes oneWay = WithoutB2A();
    const auto withoutTable = PrintProfile::fromMemory("one-way", oneWay.data(), oneWay.size(), 0);
    EXPECT_EQ(withoutTable->inkLimit(), 400);
    EXPECT_TRUE(withoutTable->inkLimitAssumed());
}

INSTANTIATE_TEST_SUITE_P(AllConditions, CachedProfile, testing::ValuesIn(PrintConditions),
                         [](const testing::TestParamInfo<PrintConditionInfo> &info) {
                             return std::string(info.param.key);
                         });

} // namespace
