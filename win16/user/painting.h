// Painting inside USER: invalid areas and the clips of handed-out DCs. Internal to USER.
#pragma once

#include "win16/user/user_state.h"

namespace win16::user {

// Marks screen rectangles of a window as needing paint: the client part joins its invalid region (erased
// before painting), the frame part asks for WM_NCPAINT.
void InvalidateScreenRegion(Window& w, const Region& screen);
// The next window needing WM_PAINT (parents before children, top windows first), or null.
HWND WindowNeedingPaint(HWND filter);
// Gives every handed-out DC its clip anew; a DC of a destroyed window keeps an empty clip.
void UpdateDCClips();
// Forgets the painting state of a window that is going away.
void ForgetPainting(HWND hwnd);
// KERNEL's busy hook (win16/kernel/busy_wait.h), set as USER starts: reads what the display sent, for the
// queue to take later, repaints what needs it and presents the screen. No input is dispatched, so no window
// procedure runs again inside the one that waits.
void PaintWhileBusy();

}  // namespace win16::user
