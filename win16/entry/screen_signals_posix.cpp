// Ignoring the signals that would uncover the screen, for as long as the full-screen saver shows (POSIX).
#include "win16/entry/screen_signals.h"

namespace win16::entry {

void ScreenSignals::Hold(bool fullScreenShown) {
    if (fullScreenShown == held_) return;
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        if (fullScreenShown) {
            struct sigaction ignore {};
            ignore.sa_handler = SIG_IGN;
            sigemptyset(&ignore.sa_mask);
            sigaction(kSignals[i], &ignore, &saved_[i]);
        } else {
            sigaction(kSignals[i], &saved_[i], nullptr);
        }
    }
    held_ = fullScreenShown;
}

}  // namespace win16::entry
