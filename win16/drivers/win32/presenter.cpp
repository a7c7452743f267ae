// Presenting the Win32 backend's framebuffer in its windows.
#include "win16/drivers/win32/presenter.h"

#include "win16/backend/scaled_picture.h"

namespace win16::backend {

namespace {

// The staging buffer: 64 KB, a band of tiles 512 pixels wide at scale 1.
constexpr int kStagingPixels = 16 * 1024;

}  // namespace

// Windows and screen are held by reference and must outlive the presenter. The staging buffer gets
// its size once, here, and both Present and Paint draw through it.
Presenter::Presenter(const OsWindows& windows, const TiledScreen& screen)
    : windows_(windows), screen_(screen), dirty_(windows.DesktopArea().ScreenRect()), staging_(kStagingPixels) {}

void Presenter::Present() {
    for (const auto& w : windows_.All()) {
        // Null once Windows has destroyed the window itself, while its entry stays in the list.
        if (!w->hwnd) continue;
        const HDC dc = GetDC(w->hwnd);
        if (!dc) continue;
        for (const Rect& r : dirty_.Rects()) Blit(*w, dc, Intersect(r, w->rect));
        ReleaseDC(w->hwnd, dc);
    }
    // Cleared only after the loop, so that each window is offered the same rectangles.
    dirty_.Clear();
}

void Presenter::Paint(const OsWindow& w, HDC dc, const RECT& area) {
    // At scale 3, an area from 4 to 10 becomes USER's pixels 1 to 4, which cover 3 to 12; rounding
    // inwards would leave the edges undrawn.
    const int n = windows_.DesktopArea().scale;
    // Outwards to whole pixels of USER's screen.
    const Rect local{area.left / n, area.top / n, (area.right + n - 1) / n, (area.bottom + n - 1) / n};
    const Rect r{w.rect.left + local.left, w.rect.top + local.top, w.rect.left + local.right,
                 w.rect.top + local.bottom};
    // A window can lie partly off USER's screen, where the framebuffer has no pixels to give.
    Blit(w, dc, Intersect(r, Intersect(w.rect, windows_.DesktopArea().ScreenRect())));
}

// Pieces are counted in display pixels of the whole screen, the device context from the window's
// corner: at scale 2 a window at 100 starts at 200, so a piece at 210 is drawn at 10.
void Presenter::Blit(const OsWindow& w, HDC dc, const Rect& r) {
    if (r.empty()) return;
    const int n = windows_.DesktopArea().scale;
    // Where the window's first pixel lies among the display's.
    const int windowLeft = w.rect.left * n, windowTop = w.rect.top * n;
    PaintInPieces(
        screen_, n, ToDisplay(r, n), staging_,
        [&](const Rect& p) {
            PatBlt(dc, p.left - windowLeft, p.top - windowTop, p.right - p.left, p.bottom - p.top, BLACKNESS);
        },
        [&](const Rect& p) {
            const int width = p.right - p.left, rows = p.bottom - p.top;
            BITMAPINFO info{};
            info.bmiHeader.biSize = sizeof info.bmiHeader;
            info.bmiHeader.biWidth = width;
            // Negative height means the first row in the buffer is the top one.
            info.bmiHeader.biHeight = -rows;
            info.bmiHeader.biPlanes = 1;
            info.bmiHeader.biBitCount = 32;
            info.bmiHeader.biCompression = BI_RGB;
            SetDIBitsToDevice(dc, p.left - windowLeft, p.top - windowTop, width, rows, 0, 0, 0, rows, staging_.data(),
                              &info, DIB_RGB_COLORS);
        });
}

}  // namespace win16::backend
