// SIGINT and SIGTERM as something a display backend's wait can see: every desktop and saver daemon stops a
// saver with them, and the program must end as at Quit, not be killed half-way. A pipe of its own, written by
// the handlers, read by the wait beside the display connection. One per process, for the backend's life.
#pragma once

namespace win16::backend {

class TerminationSignals {
public:
    TerminationSignals();
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // Readable once a signal came; -1 when the pipe could not be made (then the signals act as by default).
    int Fd() const { return read_; }
    // Takes what the signals wrote; returns whether any came.
    bool Take();

private:
    int read_ = -1;
};

}  // namespace win16::backend
