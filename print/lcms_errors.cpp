// Keeps LittleCMS's last error message for each thread: its log handler is
// one for the whole process, but a failure belongs to the thread that met it.
#include "lcms_errors.h"

#include "shown_text.h"

#include <lcms2.h>

#include <cstring>

namespace {

// Plain bytes, not a std::string: nothing to construct or destroy per thread.
// LittleCMS's messages are at most 1024 bytes (MAX_ERROR_MESSAGE_LEN).
thread_local char lastReason[1024];

void KeepReason(cmsContext, cmsUInt32Number, const char *text)
{
    if (!text)
        text = "";
    std::strncpy(lastReason, text, sizeof lastReason - 1);
    lastReason[sizeof lastReason - 1] = '\0';
}

} // namespace

void print_internal::InstallLcmsErrorHandler()
{
    static const bool installed = (cmsSetLogErrorHandler(KeepReason), true);
    (void)installed;
}

void print_internal::ClearLcmsError()
{
    lastReason[0] = '\0';
}

std::string print_internal::WithLcmsReason(std::string message)
{
    if (lastReason[0] != '\0') {
        message += ": ";
        // Its messages quote bytes of the profile as they are (a tag's type).
        message += Escaped(lastReason);
    }
    return message;
}
