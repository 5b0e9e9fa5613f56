#include "profile_file.h"

#include "lcms_errors.h"
#include "profile_description.h"
#include "profile_kind.h"

#include <lcms2.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

using namespace print_internal;

FileIdentity::FileIdentity(const struct stat &status)
    : device(status.st_dev), inode(status.st_ino), size(status.st_size), modified(status.st_mtim),
      changed(status.st_ctim)
{
}

bool FileIdentity::operator==(const FileIdentity &other) const
{
    return device == other.device && inode == other.inode && size == other.size &&
           modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec &&
           changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
}

OpenFile::~OpenFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

OpenFile &OpenFile::operator=(OpenFile &&other) noexcept
{
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

int OpenFile::release()
{
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

OpenFile print_internal::OpenRegularFile(const std::string &path, struct stat &status,
                                         std::string &why)
{
    // Non-blocking, so that opening a FIFO returns at once instead of
    // waiting for a writer; asked about after opening, so that nothing can
    // be swapped in between.
    OpenFile file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.fd() < 0 || ::fstat(file.fd(), &status) != 0) {
        why = std::string("cannot be read: ") + std::strerror(errno);
        return {};
    }
    if (S_ISDIR(status.st_mode)) {
        why = "is a directory, not a file";
        return {};
    }
    // A pipe, a device or a terminal could wait for ever or never end.
    if (!S_ISREG(status.st_mode)) {
        why = "is not a regular file";
        return {};
    }
    return file;
}

ProfileFileBytes print_internal::ReadProfileBytes(const OpenFile &file, const struct stat &status,
                                                  const std::string &subject)
{
    // Profiles are kilobytes to a few megabytes; more is no profile.
    constexpr std::size_t kLargest = std::size_t(1) << 28;
    const auto tooLarge = [&] {
        return std::runtime_error(subject + " is too large to be an ICC profile");
    };
    if (static_cast<std::size_t>(status.st_size) > kLargest)
        throw tooLarge();
    ProfileFileBytes read;
    read.identity = FileIdentity(status);
    read.bytes.reserve(static_cast<std::size_t>(status.st_size));
    char block[1 << 16];
    for (;;) {
        const ssize_t got = ::read(file.fd(), block, sizeof block);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw std::runtime_error(subject + " cannot be read: " + std::strerror(errno));
        if (got == 0)
            break;
        read.bytes.insert(read.bytes.end(), block, block + got);
        if (read.bytes.size() > kLargest) // it grew while being read
            throw tooLarge();
    }
    if (read.bytes.empty())
        throw std::runtime_error(subject + " is empty");
    return read;
}

std::optional<std::string> print_internal::PrinterProfileDescription(OpenFile file)
{
    InstallLcmsErrorHandler(); // LittleCMS's complaints about other files stay quiet
    // LittleCMS reads from the open file what it is asked for, and closes it
    // with the profile (also when it cannot read it).
    std::FILE *stream = ::fdopen(file.fd(), "rb");
    if (!stream)
        return std::nullopt;
    file.release();
    cmsHPROFILE profile = cmsOpenProfileFromStream(stream, "r");
    if (!profile)
        return std::nullopt;
    std::optional<std::string> description;
    if (!NotForPrinting(profile))
        description = ProfileDescription(profile);
    cmsCloseProfile(profile);
    return description;
}
