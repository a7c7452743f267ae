// The one place where the Win32 backend's pixels go to the display: the changed rectangles of the framebuffer,
// to each window that shows them, at the display's scale, through the scaled picture (scaled_picture.h):
// black as PatBlt's BLACKNESS, the rest painted piece by piece into a small buffer of our own and sent with
// SetDIBitsToDevice as a 32-bit top-down bitmap. What Windows asks to be painted again (WM_PAINT) comes from
// the framebuffer too, which still holds the picture.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "win16/backend/backend.h"
#include "win16/backend/dirty_region.h"
#include "win16/drivers/win32/os_windows.h"

namespace win16::backend {

class Presenter {
public:
    Presenter(const OsWindows& windows, const TiledScreen& screen);

    // Backend::Invalidate and Backend::Present.
    void Invalidate(const Rect& r) { dirty_.Add(r); }
    void Present();
    // WM_PAINT of `w`: `area` is in the window's own (desktop) pixels.
    void Paint(const OsWindow& w, HDC dc, const RECT& area);

private:
    // Copies rectangle `r` of USER's screen, which `w` shows, to `dc`.
    void Blit(const OsWindow& w, HDC dc, const Rect& r);

    const OsWindows& windows_;
    const TiledScreen& screen_;
    DirtyRegion dirty_;
    std::vector<std::uint32_t> staging_;
};

}  // namespace win16::backend
