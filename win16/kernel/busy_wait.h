// Waiting inside a KERNEL call for what another process holds (the writers' lock of a profile file) without
// freezing the program's windows: between two tries the hook that USER gives runs, so that the display is
// answered and the windows repaint. KERNEL knows nothing of windows; USER sets the hook as it starts.
#pragma once

#include <chrono>
#include <functional>

namespace win16 {

// Answers the display and repaints, dispatching no input (input waits for the call to end, as typed
// ahead). Null: nothing runs between tries.
using BusyHook = void (*)();
void SetBusyHook(BusyHook hook);

enum class TryResult { Done, Busy, Failed };

// Calls attempt until it is Done (true) or Failed, or Busy for longer than bound (false), running the hook
// and sleeping a short while between two tries.
bool RetryWhileBusy(const std::function<TryResult()>& attempt, std::chrono::milliseconds bound);

}  // namespace win16
