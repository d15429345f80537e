#include "host/headless/output.h"

#include <cerrno>
#include <cstring>

#include "host/headless/runner.h"

namespace {

// The reason of a failed write is the system's last error, read at once.
bool Flushed(std::ostream &stream, std::string &reason)
{
    errno = 0;
    stream.flush();
    if (stream.good()) {
        return true;
    }
    reason = errno != 0 ? std::strerror(errno) : std::string();
    return false;
}

}  // namespace

bool Print(std::ostream &stream, std::string_view text, std::string &reason)
{
    if (!stream.good()) {
        reason.clear();  // failed before, and said so then
        return false;
    }
    errno = 0;
    stream.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!stream.good()) {
        reason = errno != 0 ? std::strerror(errno) : std::string();
        return false;
    }
    return Flushed(stream, reason);
}

std::string CannotWrite(std::string_view stream, const std::string &reason)
{
    return std::string(stream) + " cannot be written" + (reason.empty() ? "" : ": " + reason);
}

int FinishOutput(int status, std::ostream &out, std::ostream &errors)
{
    std::string reason;
    if (!Flushed(out, reason)) {
        // A write that failed on the way ended the run with 2 there, and said
        // so; what is left in the buffer fails only now.
        if (status != ExitCannotRun) {
            std::string ignored;
            Print(errors, "qvx7-run: " + CannotWrite("standard output", reason) + "\n", ignored);
        }
        return ExitCannotRun;
    }
    return Flushed(errors, reason) ? status : ExitCannotRun;
}
