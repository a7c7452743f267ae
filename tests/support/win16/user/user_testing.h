// Test access to USER's process-wide state, which a program sets up once and never resets.
#pragma once

namespace win16 {

// Ends every window without messages and clears classes, timers, the queue, focus and activation, so that the
// next test starts as a fresh process would. The headless session calls it when it starts and when it ends.
void ResetUserStateForTest();

}  // namespace win16
