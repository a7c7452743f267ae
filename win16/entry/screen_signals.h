// The signals that must not uncover the screen while the full-screen saver shows on the real display: the
// terminal that started it closing (SIGHUP), a reader of its output going away (SIGPIPE), a stray alarm
// (SIGALRM). Each ends a program by default, and the desktop would show without the password being asked.
// SIGTERM and SIGINT still end it, as every desktop and saver daemon stops a saver that way. Held by the
// program entry's run control, which sees every change of the top-level windows. Windows ends a program with
// messages, not with these signals: there the class only keeps the state (screen_signals_win32.cpp).
#pragma once

#ifndef _WIN32
#include <signal.h>

#include <array>
#endif

namespace win16::entry {

class ScreenSignals {
public:
    ScreenSignals() = default;
    ~ScreenSignals() { Hold(false); }
    ScreenSignals(const ScreenSignals&) = delete;
    ScreenSignals& operator=(const ScreenSignals&) = delete;

    // Ignores the signals while a full-screen window shows; gives back the dispositions they had before (a
    // SIGHUP that nohup ignored stays ignored) once none shows.
    void Hold(bool fullScreenShown);
    bool Held() const { return held_; }

#ifndef _WIN32
    static constexpr std::array<int, 3> kSignals = {SIGHUP, SIGPIPE, SIGALRM};
#endif

private:
    bool held_ = false;
#ifndef _WIN32
    std::array<struct sigaction, kSignals.size()> saved_{};
#endif
};

}  // namespace win16::entry
