#pragma once

// Inside the print library only: LittleCMS's own reasons for a failure, kept
// per thread, so that the program's messages can say what went wrong.
#include <string>

namespace print_internal {

// Sends LittleCMS's error messages to this library from now on. Done on first
// use of a profile, never before main; safe to call from several threads.
void InstallLcmsErrorHandler();

// Forgets the reason kept for this thread, before a call that may fail.
void ClearLcmsError();

// `message`, followed by ": " and the last reason LittleCMS gave on this
// thread since ClearLcmsError, if it gave one, escaped (it may quote bytes
// of the profile).
std::string WithLcmsReason(std::string message);

} // namespace print_internal
