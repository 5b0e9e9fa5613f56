#pragma once

// Inside the print library only: the one place profile files are opened,
// by the cache (whole) and by the search for installed ones (their headers
// and descriptions).
#include <sys/stat.h>

#include <optional>
#include <string>
#include <vector>

namespace print_internal {

// What a file was when it was read: another file at the same path, or the
// same one written again, differs in one of these.
struct FileIdentity
{
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    // Changed by every write, and unlike the time of modification never set
    // back (cp -p, touch): a file written again within one tick of the
    // clock, or given its old time, still differs here.
    timespec changed{};

    explicit FileIdentity(const struct stat &status);
    FileIdentity() = default;
    bool operator==(const FileIdentity &other) const;
    bool operator!=(const FileIdentity &other) const { return !(*this == other); }
};

// An open file descriptor, closed with it.
class OpenFile
{
  public:
    OpenFile() = default;
    explicit OpenFile(int fd) : fd_(fd) {}
    ~OpenFile();
    OpenFile(OpenFile &&other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    OpenFile &operator=(OpenFile &&other) noexcept;
    OpenFile(const OpenFile &) = delete;
    OpenFile &operator=(const OpenFile &) = delete;

    int fd() const { return fd_; }
    // Gives the descriptor up to its new owner, which closes it.
    int release();

  private:
    int fd_ = -1;
};

// Opens `path` for reading without ever waiting on it: opened non-blocking,
// then what was opened is asked what it is, so that a FIFO, a device or a
// folder put there at any moment is refused, never read. `status` is the
// open file's. Returns no descriptor (fd() < 0) with `why` set, to follow
// the file's name, when it is not a regular file that can be read ("is a
// directory, not a file", "is not a regular file", "cannot be read: " and
// the system's reason).
OpenFile OpenRegularFile(const std::string &path, struct stat &status, std::string &why);

// A profile file as read, and what it was then.
struct ProfileFileBytes
{
    std::vector<char> bytes;
    FileIdentity identity;
};

// Reads the regular file open as `file` (status from OpenRegularFile) to
// its end. Throws std::runtime_error naming `subject` when it cannot be
// read, is empty, or is too large to be a profile.
ProfileFileBytes ReadProfileBytes(const OpenFile &file, const struct stat &status,
                                  const std::string &subject);

// The description (ProfileDescription: empty when it has none) of the
// printer's profile of CMYK inks in the regular file open as `file` (from
// OpenRegularFile), which it takes and closes; nothing when LittleCMS cannot
// read it, or it is another kind of profile (NotForPrinting). LittleCMS
// reads the header and the description alone, not the tables.
std::optional<std::string> PrinterProfileDescription(OpenFile file);

} // namespace print_internal
