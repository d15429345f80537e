#include "host/headless/read_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

bool ReadWholeFile(const std::string &path, std::string &content, std::string &error)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = std::string("cannot be read: ") + std::strerror(errno);
        return false;
    }
    try {
        // A folder opens like a file and fails only when read, by throwing.
        content.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    } catch (const std::ios_base::failure &) {
        error = std::string("cannot be read: ") + std::strerror(errno);
        return false;
    }
    return true;
}
