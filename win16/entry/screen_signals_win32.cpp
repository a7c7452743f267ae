// Windows has none of the signals that would uncover the screen: holding them is keeping the state.
#include "win16/entry/screen_signals.h"

namespace win16::entry {

void ScreenSignals::Hold(bool fullScreenShown) { held_ = fullScreenShown; }

}  // namespace win16::entry
