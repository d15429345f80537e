#pragma once

#include <string>
#include <string_view>

// Every file the programs write goes through here, so that a write that fails
// part-way (a full disk, a folder where the file should be, a file the user
// may not change) leaves whatever stood at the path as it was. The bytes go to
// a temporary file beside the target, which replaces the target only once it
// is complete; a temporary is never left behind.
//
// Errors are the system's own reasons ("No space left on device"); the
// caller names the file.
class SafeFile {
public:
    SafeFile() = default;
    SafeFile(const SafeFile &) = delete;
    SafeFile &operator=(const SafeFile &) = delete;
    ~SafeFile();  // removes the temporary of a file never put in place

    // Starts a file for `path`. Refuses at once a path that names a folder or
    // a file its owner has made read-only, which a rename would replace.
    bool Open(const std::string &path, std::string &error);

    bool Write(std::string_view bytes, std::string &error);

    // Puts what was written so far in the target's place; later writes go on
    // into the target. A file written as a run goes (a trace) is put in place
    // after its first lines, so that a run stopped half-way leaves them.
    bool PutInPlace(std::string &error);

    // Puts the file in place if it is not yet, and closes it.
    bool Close(std::string &error);

    bool IsOpen() const { return fd_ >= 0; }

private:
    void Discard();

    int fd_ = -1;
    std::string target_;
    std::string temporary_;  // empty once the file stands at the target
};

// Whether a file written at `path` may take the place of what stands there:
// nothing, or a file that neither its owner's permissions nor the system's
// forbid writing; never a folder. On refusal `error` is the system's reason
// ("Is a directory", "Permission denied"). SafeFile asks this before writing;
// the window asks it before its QSaveFiles, which would replace a read-only
// file for a user the system lets write it anyway (root).
bool MayBeReplaced(const std::string &path, std::string &error);

// The whole file in one go. On failure `error` says why and the path is untouched.
bool WriteFileSafely(const std::string &path, std::string_view bytes, std::string &error);
