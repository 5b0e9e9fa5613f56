#include "profile_kind.h"

const char *print_internal::NotForPrinting(cmsHPROFILE profile)
{
    switch (cmsGetDeviceClass(profile)) {
    case cmsSigOutputClass:
        break;
    case cmsSigDisplayClass:
        return "is a display profile, not a printer's (output) profile";
    case cmsSigInputClass:
        return "is an input (scanner or camera) profile, not a printer's (output) profile";
    case cmsSigLinkClass:
        return "is a device link, not a printer's (output) profile";
    default:
        return "is no printer's (output) profile";
    }
    if (cmsGetColorSpace(profile) != cmsSigCmykData)
        return "is for other colours than the four inks C, M, Y and K";
    return nullptr;
}
