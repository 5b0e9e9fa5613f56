#pragma once

// A real profile saved by LittleCMS under a description of a test's own,
// as a profile maker would write it.
#include <lcms2.h>

#include <string>

// The profile in `source` saved to `path` as ICC `version`, with
// `description` in English; false when it could not be.
inline bool SaveDescribedProfile(const std::string &source, const std::string &path,
                                 const std::wstring &description, double version = 4.3)
{
    cmsHPROFILE profile = cmsOpenProfileFromFile(source.c_str(), "r");
    if (!profile)
        return false;
    cmsSetProfileVersion(profile, version);
    cmsMLU *text = cmsMLUalloc(nullptr, 1);
    cmsMLUsetWide(text, "en", "US", description.c_str());
    cmsWriteTag(profile, cmsSigProfileDescriptionTag, text);
    cmsMLUfree(text);
    const bool saved = cmsSaveProfileToFile(profile, path.c_str());
    cmsCloseProfile(profile);
    return saved;
}
