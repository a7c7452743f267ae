// Presenting the Win32 backend's framebuffer in its windows.
#include "win16/backend/win32/presenter.h"

namespace win16::backend {

Presenter::Presenter(const OsWindows& windows, const Surface& screen)
    : windows_(windows), screen_(screen), dirty_(windows.DesktopArea().ScreenRect()) {}

void Presenter::Present() {
    for (const auto& w : windows_.All()) {
        if (!w->hwnd) continue;
        const HDC dc = GetDC(w->hwnd);
        if (!dc) continue;
        for (const Rect& r : dirty_.Rects()) Blit(*w, dc, Intersect(r, w->rect));
        ReleaseDC(w->hwnd, dc);
    }
    dirty_.Clear();
}

void Presenter::Paint(const OsWindow& w, HDC dc, const RECT& area) {
    const int n = windows_.DesktopArea().scale;
    // Outwards to whole pixels of USER's screen.
    const Rect local{area.left / n, area.top / n, (area.right + n - 1) / n, (area.bottom + n - 1) / n};
    const Rect r{w.rect.left + local.left, w.rect.top + local.top, w.rect.left + local.right,
                 w.rect.top + local.bottom};
    Blit(w, dc, Intersect(r, Intersect(w.rect, windows_.DesktopArea().ScreenRect())));
}

void Presenter::Blit(const OsWindow& w, HDC dc, const Rect& r) {
    if (r.empty()) return;
    const int width = r.right - r.left, height = r.bottom - r.top;
    // The rows of `r` as a bitmap of their own, so that the source rectangle starts at its first row: the
    // meaning of the start row of a top-down bitmap differs between Windows' calls.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = screen_.pitch;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    const std::uint32_t* rows = screen_.pixels + static_cast<std::size_t>(r.top) * screen_.pitch;
    const int n = windows_.DesktopArea().scale;
    const int x = (r.left - w.rect.left) * n, y = (r.top - w.rect.top) * n;
    if (n == 1) {
        SetDIBitsToDevice(dc, x, y, width, height, r.left, 0, 0, height, rows, &info, DIB_RGB_COLORS);
    } else {
        SetStretchBltMode(dc, COLORONCOLOR);
        StretchDIBits(dc, x, y, width * n, height * n, r.left, 0, width, height, rows, &info, DIB_RGB_COLORS, SRCCOPY);
    }
}

}  // namespace win16::backend
