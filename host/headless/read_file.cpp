#include "host/headless/read_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <ios>

namespace {

std::string OverTheLimit()
{
    return "larger than " + std::string(InputLimitText) + ", the most qvx7-run reads of an input";
}

}  // namespace

bool ReadAll(std::streambuf &source, std::string &content, std::string &error, size_t expected)
{
    content.clear();
    content.reserve(std::min(expected, InputLimit) + 1);
    std::array<char, 64 * 1024> chunk;
    try {
        // A read error throws from the file's buffer: a folder opens like a
        // file and fails only when read, and so does a closed descriptor.
        for (std::streamsize got; (got = source.sgetn(chunk.data(), chunk.size())) > 0;) {
            if (content.size() + static_cast<size_t>(got) > InputLimit) {
                error = OverTheLimit();
                return false;
            }
            content.append(chunk.data(), static_cast<size_t>(got));
        }
    } catch (const std::ios_base::failure &) {
        error = std::string("cannot be read: ") + std::strerror(errno);
        return false;
    }
    return true;
}

bool ReadWholeFile(const std::string &path, std::string &content, std::string &error)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = std::string("cannot be read: ") + std::strerror(errno);
        return false;
    }
    // A device or a pipe tells no size; a file does.
    size_t expected = 0;
    if (struct stat status {}; stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode)) {
        if (static_cast<uint64_t>(status.st_size) > InputLimit) {
            error = OverTheLimit();
            return false;
        }
        expected = static_cast<size_t>(status.st_size);
    }
    return ReadAll(*file.rdbuf(), content, error, expected);
}
