// Input inside USER: raw backend events become messages. Internal to USER.
#pragma once

#include "win16/backend/backend.h"
#include "win16/types.h"

namespace win16::user {

// Bit 29 of a key message's lParam: Alt was down.
inline constexpr LPARAM KeyAltBit = 1 << 29;

// Turns one backend event into messages: mouse and key messages are posted (after the synchronous
// WM_NCHITTEST and WM_SETCURSOR), activation and close requests are sent at once.
void HandleEvent(const backend::Event& event);
// The next backend event without waiting, taking those read ahead first.
std::optional<backend::Event> NextPendingEvent();
// DefWindowProc's WM_NCLBUTTONDOWN on a caption: the window follows the mouse until the button is released.
void BeginCaptionDrag(HWND hwnd, int screenX, int screenY);
void ForgetInput(HWND hwnd);
// After windows changed under a still cursor, the window now under it gets WM_SETCURSOR (so that a window
// without a cursor hides it at once) and a posted mouse move, as if the mouse had moved onto it. Nothing
// happens while the same window stays under the cursor. Called by the queue before it waits.
void RefreshCursor();

}  // namespace win16::user
