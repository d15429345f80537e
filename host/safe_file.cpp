#include "host/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

std::string Reason(int error) { return std::strerror(error); }

// A file the target's own permissions forbid writing is not replaced, even for
// a user (root) whom the system would let write it: its owner made it so.
bool MayReplace(const struct stat &target)
{
    return (target.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

// The mode a new file gets from open() with 0666, as the umask leaves it.
mode_t NewFileMode()
{
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

}  // namespace

SafeFile::~SafeFile() { Discard(); }

bool SafeFile::Open(const std::string &path, std::string &error)
{
    Discard();
    target_ = path;
    // A link keeps standing: the file it leads to is the one replaced.
    char resolved[PATH_MAX];
    struct stat link {};
    if (lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode) && realpath(path.c_str(), resolved) != nullptr) {
        target_ = resolved;
    }

    if (!MayBeReplaced(target_, error)) {
        return false;
    }
    mode_t mode = NewFileMode();
    struct stat existing {};
    if (stat(target_.c_str(), &existing) == 0) {
        if (!S_ISREG(existing.st_mode)) {
            // A device or a pipe is written in place: there is nothing to replace.
            fd_ = open(target_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
            if (fd_ < 0) {
                error = Reason(errno);
            }
            return fd_ >= 0;
        }
        mode = existing.st_mode & 07777;
    }

    // Beside the target, so that the rename stays within one file system.
    const size_t slash = target_.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : target_.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target_ : target_.substr(slash + 1);
    std::string temporary = folder + "." + name + ".XXXXXX";
    fd_ = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd_ < 0) {
        error = Reason(errno);
        return false;
    }
    temporary_ = temporary;
    if (fchmod(fd_, mode) != 0) {
        error = Reason(errno);
        Discard();
        return false;
    }
    return true;
}

bool SafeFile::Write(std::string_view bytes, std::string &error)
{
    while (!bytes.empty()) {
        const ssize_t written = write(fd_, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            error = Reason(written < 0 ? errno : ENOSPC);
            Discard();
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

bool SafeFile::PutInPlace(std::string &error)
{
    if (temporary_.empty()) {
        return true;
    }
    // What the rename puts in place must be on the disk before it.
    if (fdatasync(fd_) != 0 || rename(temporary_.c_str(), target_.c_str()) != 0) {
        error = Reason(errno);
        Discard();
        return false;
    }
    temporary_.clear();
    return true;
}

bool SafeFile::Close(std::string &error)
{
    if (!PutInPlace(error)) {
        return false;
    }
    const int fd = fd_;
    fd_ = -1;
    if (close(fd) != 0) {
        error = Reason(errno);
        return false;
    }
    return true;
}

void SafeFile::Discard()
{
    if (fd_ >= 0) {
        close(fd_);
        fd_ = -1;
    }
    if (!temporary_.empty()) {
        unlink(temporary_.c_str());
        temporary_.clear();
    }
}

bool MayBeReplaced(const std::string &path, std::string &error)
{
    struct stat existing {};
    if (stat(path.c_str(), &existing) != 0) {
        return true;  // nothing there, or nothing the write will not find out about
    }
    if (S_ISDIR(existing.st_mode)) {
        error = Reason(EISDIR);
        return false;
    }
    if (!MayReplace(existing) || access(path.c_str(), W_OK) != 0) {
        error = Reason(EACCES);
        return false;
    }
    return true;
}

bool WriteFileSafely(const std::string &path, std::string_view bytes, std::string &error)
{
    SafeFile file;
    return file.Open(path, error) && file.Write(bytes, error) && file.Close(error);
}
