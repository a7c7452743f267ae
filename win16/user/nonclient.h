// The non-client frame inside USER: frame metrics by style, painting of borders and caption, hit-testing.
// Internal to USER.
#pragma once

#include "win16/user/user_state.h"

namespace win16::user {

struct FrameInsets {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// How far the client area lies inside the window rectangle for these styles.
FrameInsets FrameInsetsFor(DWORD style, DWORD exStyle);
bool HasCaption(DWORD style);
// The caption bar in window coordinates (empty without a caption), and its system-menu box.
Rect CaptionBar(const Window& w);
Rect SystemMenuBox(const Window& w);

// WM_NCPAINT's default: draws the frame and caption into the visible part of the window.
void PaintFrame(HWND hwnd);
// WM_NCHITTEST's default, for a point in screen coordinates.
int HitTest(HWND hwnd, int x, int y);

}  // namespace win16::user
