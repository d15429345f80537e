// qvx7-run: the QVX-7T instrument without a window, driven by a scenario in
// virtual time.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>

#include "host/headless/program.h"

namespace {

// A standard stream its caller closed must not become the first file the
// run opens, where a state dump would land in a snapshot. It is held by
// /dev/null opened the wrong way round, so reading or writing it fails as on
// the closed stream, and the run says so.
void HoldClosedStandardStreams()
{
    const int ways[] = {O_WRONLY, O_RDONLY, O_RDONLY};  // standard input, output, error
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) {
            continue;
        }
        const int held = open("/dev/null", ways[fd] | O_CLOEXEC);
        if (held >= 0 && held != fd) {
            dup2(held, fd);
            close(held);
        }
    }
}

}  // namespace

int main(int argc, char **argv)
{
    HoldClosedStandardStreams();
    // The streams' own buffers report a failed read (standard input a
    // folder, or closed) as an error, where C's stdio would end the input.
    std::ios_base::sync_with_stdio(false);
    return RunProgram(argc, argv, std::cin, std::cout, std::cerr);
}
