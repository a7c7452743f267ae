// The termination signals through a pipe.
#include "win16/backend/termination_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace win16::backend {

namespace {

// Turns SIGINT and SIGTERM into bytes in a non-blocking pipe: OnSignal writes, Take drains. The
// handler can reach only globals, so one object at a time may live.
int gWrite = -1;
struct sigaction gSavedInt {
}, gSavedTerm{};

void OnSignal(int) {
    const int saved = errno;
    const char c = 1;
    [[maybe_unused]] auto written = write(gWrite, &c, 1);
    errno = saved;
}

}  // namespace

TerminationSignals::TerminationSignals() {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return;
    read_ = fds[0];
    // Set before the handlers go in, so that the first signal already finds the pipe.
    gWrite = fds[1];
    struct sigaction action {};
    action.sa_handler = &OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, &gSavedInt);
    sigaction(SIGTERM, &action, &gSavedTerm);
}

TerminationSignals::~TerminationSignals() {
    if (read_ < 0) return;
    // The old handlers return before the pipe closes, or a late signal would write to a closed
    // descriptor.
    sigaction(SIGINT, &gSavedInt, nullptr);
    sigaction(SIGTERM, &gSavedTerm, nullptr);
    close(read_);
    close(gWrite);
    gWrite = -1;
}

bool TerminationSignals::Take() {
    if (read_ < 0) return false;
    char buffer[16];
    bool any = false;
    while (read(read_, buffer, sizeof buffer) > 0) any = true;
    return any;
}

}  // namespace win16::backend
