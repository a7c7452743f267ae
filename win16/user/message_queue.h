// The posted-message queue inside USER. Internal to USER.
#pragma once

#include "win16/user/user.h"

namespace win16::user {

// Posts ahead of everything queued (WM_CHAR made by TranslateMessage follows its key at once).
void PostFront(const MSG& msg);
void PurgeMessagesFor(HWND hwnd);
MSG MakeMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace win16::user
