// Focus inside USER. Internal to USER.
#pragma once

#include "win16/types.h"

namespace win16::user {

// Takes the focus away (WM_KILLFOCUS) if it is in `hwnd` or one of its descendants.
void RemoveFocusFrom(HWND hwnd);

}  // namespace win16::user
