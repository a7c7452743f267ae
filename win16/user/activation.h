// Activation inside USER. Internal to USER.
#pragma once

#include "win16/user/user_state.h"

namespace win16::user {

// Activates `hwnd` (null: none). `force` is for a window that is going away: its refusal of the deactivation
// is not asked for. Returns false when the active window refused.
bool Activate(HWND hwnd, bool force);
// The window leaving the screen was active: its owner, if visible and enabled, else the next visible enabled
// top-level window, takes the activation.
void ActivateOtherThan(HWND leaving);
// The program as a whole gained or lost the activation (backend focus events).
void AppActivation(bool active);

}  // namespace win16::user
