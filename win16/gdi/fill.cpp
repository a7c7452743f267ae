// Filled and outlined shapes: PatBlt, FillRect, FrameRect, InvertRect, Rectangle, MoveTo/LineTo, SetPixel,
// GetPixel and the XOR focus rectangle.
#include <algorithm>
#include <cstdlib>

#include "win16/gdi/device_context.h"
#include "win16/gdi/gdi_objects.h"
#include "win16/gdi/raster_ops.h"

using namespace win16::gdi;
using win16::backend::Rect;

namespace {

// Draws solid areas, lines and single pixels on a device context. Most functions open a Canvas,
// add its offsets to the caller's coordinates and paint through FillSurface or DrawLine, while
// PatBlt and InvertRect go through BitBlt. Right and bottom edges are exclusive, and so is the end
// point of a line. MoveTo and LineTo share the position kept in the device context: LineTo starts
// there and leaves its own end point behind for the next call.
constexpr COLORREF kInvalidColour = 0xFFFFFFFF;

Rect ToSurface(const Canvas& canvas, int left, int top, int right, int bottom) {
    return win16::backend::Offset({left, top, right, bottom}, canvas.OffsetX(), canvas.OffsetY());
}

void FillSurface(const Canvas& canvas, const Rect& r, std::uint32_t pixel) {
    auto fill = [&](const Rect& part) {
        // Each row is filled as one run of pointers, which needs the pixels of a row to lie side
        // by side.
        for (int y = part.top; y < part.bottom; ++y)
            std::fill(canvas.At(part.left, y), canvas.At(part.right, y), pixel);
    };
    if (pixel == 0)
        canvas.PaintZeroOverZero(r, fill);
    else
        canvas.Paint(r, fill);
}

// A line from (x0, y0) to (x1, y1) in surface coordinates, the end point excluded, in the pen's style and
// width; a dotted pen leaves every other pixel (or paints it in the background colour when OPAQUE).
void DrawLine(const Canvas& canvas, int x0, int y0, int x1, int y1, const Pen& pen) {
    // With the end point excluded, a line from a point to itself has no pixels.
    if (pen.style == PS_NULL || (x0 == x1 && y0 == y1)) return;
    // How far the pen reaches left of and above the line: 0 for widths 1 and 2, 1 for widths 3 and
    // 4. An even width has its extra pixel on the right and bottom.
    const int half = (pen.width - 1) / 2;
    const bool opaqueGaps = canvas.Dc().bkMode == OPAQUE;
    const std::uint32_t gap = ToPixel(canvas.Dc().bkColour);
    if (pen.style == PS_SOLID && (x0 == x1 || y0 == y1)) {
        // Drawn backwards, the start is still included and the end is not: from x 5 to x 2 the
        // pixels are 3, 4 and 5, so the rectangle runs from 3 to 6.
        Rect r = x0 == x1 ? Rect{x0, y0 < y1 ? y0 : y1 + 1, x0 + 1, y0 < y1 ? y1 : y0 + 1}
                          : Rect{x0 < x1 ? x0 : x1 + 1, y0, x0 < x1 ? x1 : x0 + 1, y0 + 1};
        // Widens the one-pixel strip to what stamping the pen at each point would cover. With
        // width 3, a line from x 2 to 5 at y 10 becomes x 1 to 6, y 9 to 12.
        r = {r.left - half, r.top - half, r.right - half + pen.width - 1, r.bottom - half + pen.width - 1};
        FillSurface(canvas, r, pen.pixel);
        return;
    }
    // Bresenham's line with dy kept negative, so that one error term serves every direction. From
    // (0, 0) to (3, 1) the error starts at 2 and the pixels are (0, 0), (1, 0) and (2, 1).
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int error = dx + dy, x = x0, y = y0;
    for (int step = 0; x != x1 || y != y1; ++step) {
        // Dots are counted from the line's start, so its first pixel is always on. Any style other
        // than PS_DOT is drawn unbroken here.
        const bool on = pen.style != PS_DOT || step % 2 == 0;
        if (on || opaqueGaps) {
            for (int py = y - half; py < y - half + pen.width; ++py)
                for (int px = x - half; px < x - half + pen.width; ++px) canvas.Put(px, py, on ? pen.pixel : gap);
        }
        // Both tests below use the error from before either step, which is what allows a diagonal
        // move.
        const int e2 = 2 * error;
        if (e2 >= dy) {
            error += dy;
            x += sx;
        }
        if (e2 <= dx) {
            error += dx;
            y += sy;
        }
    }
    // One box around both ends, widened by the pen, is reported for the whole line. It takes in
    // the excluded end point too, so it can be slightly larger than what was painted.
    Rect box{(x0 < x1 ? x0 : x1) - half, (y0 < y1 ? y0 : y1) - half, 0, 0};
    box.right = (x0 > x1 ? x0 : x1) - half + pen.width;
    box.bottom = (y0 > y1 ? y0 : y1) - half + pen.width;
    canvas.Report(box);
}

}  // namespace

BOOL PatBlt(HDC hdc, int nLeftRect, int nTopRect, int nWidth, int nHeight, DWORD fdwRop) {
    // No source DC is passed on below, so an operation that needs one is refused.
    if (RopUsesSource(fdwRop)) return FALSE;
    return BitBlt(hdc, nLeftRect, nTopRect, nWidth, nHeight, HDC(), 0, 0, fdwRop);
}

int FillRect(HDC hdc, const RECT* lprc, HBRUSH hbr) {
    std::optional<Canvas> canvas = Canvas::Open(hdc);
    const Brush* brush = LookupBrush(hbr);
    if (!canvas || !lprc || !brush) return 0;
    // A hollow brush paints nothing but still counts as success; 0 is for a bad DC, rectangle
    // pointer or brush.
    if (!brush->hollow)
        FillSurface(*canvas, ToSurface(*canvas, lprc->left, lprc->top, lprc->right, lprc->bottom), brush->pixel);
    return 1;
}

int FrameRect(HDC hdc, const RECT* lprc, HBRUSH hbr) {
    std::optional<Canvas> canvas = Canvas::Open(hdc);
    const Brush* brush = LookupBrush(hbr);
    if (!canvas || !lprc || !brush) return 0;
    if (brush->hollow || lprc->right <= lprc->left || lprc->bottom <= lprc->top) return 1;
    Rect r = ToSurface(*canvas, lprc->left, lprc->top, lprc->right, lprc->bottom);
    FillSurface(*canvas, {r.left, r.top, r.right, r.top + 1}, brush->pixel);
    // When the rectangle is one pixel high, the top edge is already the bottom edge.
    if (r.bottom - r.top > 1) FillSurface(*canvas, {r.left, r.bottom - 1, r.right, r.bottom}, brush->pixel);
    // The sides leave out the top and bottom rows, which already hold the corners.
    FillSurface(*canvas, {r.left, r.top + 1, r.left + 1, r.bottom - 1}, brush->pixel);
    if (r.right - r.left > 1) FillSurface(*canvas, {r.right - 1, r.top + 1, r.right, r.bottom - 1}, brush->pixel);
    return 1;
}

void InvertRect(HDC hdc, const RECT* lprc) {
    if (lprc) PatBlt(hdc, lprc->left, lprc->top, lprc->right - lprc->left, lprc->bottom - lprc->top, DSTINVERT);
}

// The outline in the pen on the rectangle's outermost pixels, the inside in the brush; with a null pen the
// filled area is one pixel smaller on the right and bottom, as classic.
BOOL Rectangle(HDC hdc, int nLeftRect, int nTopRect, int nRightRect, int nBottomRect) {
    std::optional<Canvas> canvas = Canvas::Open(hdc);
    if (!canvas) return FALSE;
    const Pen* pen = LookupPen(canvas->Dc().pen);
    const Brush* brush = LookupBrush(canvas->Dc().brush);
    Rect r = ToSurface(*canvas, nLeftRect, nTopRect, nRightRect, nBottomRect);
    const bool outlined = pen && pen->style != PS_NULL;
    if (brush && !brush->hollow) {
        // With an outline the fill keeps off the outermost pixels on all four sides: for 0, 0, 10,
        // 5 it covers x 1 to 8 and y 1 to 3.
        Rect inside = outlined ? Rect{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}
                               : Rect{r.left, r.top, r.right - 1, r.bottom - 1};
        FillSurface(*canvas, inside, brush->pixel);
    }
    if (outlined && !r.empty()) {
        // The four lines run head to tail. Each leaves out its end point, which the next one
        // paints as its start, so the corners are closed.
        DrawLine(*canvas, r.left, r.top, r.right - 1, r.top, *pen);
        DrawLine(*canvas, r.right - 1, r.top, r.right - 1, r.bottom - 1, *pen);
        DrawLine(*canvas, r.right - 1, r.bottom - 1, r.left, r.bottom - 1, *pen);
        DrawLine(*canvas, r.left, r.bottom - 1, r.left, r.top, *pen);
    }
    return TRUE;
}

DWORD MoveTo(HDC hdc, int nXPos, int nYPos) {
    DeviceContext* dc = LookupDC(hdc);
    if (!dc) return 0;
    // The old position is returned with x in the low word and y in the high word. The 0 for a bad
    // DC looks the same as a previous position of (0, 0).
    POINT previous = dc->position;
    dc->position = {static_cast<SHORT>(nXPos), static_cast<SHORT>(nYPos)};
    return static_cast<DWORD>(MAKELONG(static_cast<WORD>(previous.x), static_cast<WORD>(previous.y)));
}

BOOL LineTo(HDC hdc, int nXEnd, int nYEnd) {
    std::optional<Canvas> canvas = Canvas::Open(hdc);
    if (!canvas) return FALSE;
    DeviceContext& dc = canvas->Dc();
    // The stored position is in the caller's coordinates, and the offsets are added only for
    // drawing. Without a pen nothing is drawn, but the position still moves.
    if (const Pen* pen = LookupPen(dc.pen))
        DrawLine(*canvas, dc.position.x + canvas->OffsetX(), dc.position.y + canvas->OffsetY(),
                 nXEnd + canvas->OffsetX(), nYEnd + canvas->OffsetY(), *pen);
    dc.position = {static_cast<SHORT>(nXEnd), static_cast<SHORT>(nYEnd)};
    return TRUE;
}

COLORREF SetPixel(HDC hdc, int nXPos, int nYPos, COLORREF clrref) {
    std::optional<Canvas> canvas = Canvas::Open(hdc);
    if (!canvas) return kInvalidColour;
    const int x = nXPos + canvas->OffsetX(), y = nYPos + canvas->OffsetY();
    // A hidden pixel gives the same result as a bad DC. The value cannot be mistaken for a colour,
    // whose top byte is zero.
    if (!canvas->Visible(x, y)) return kInvalidColour;
    canvas->Put(x, y, ToPixel(clrref));
    canvas->Report({x, y, x + 1, y + 1});
    // Read back from the surface, so the caller learns the colour stored there and not just the
    // one asked for.
    return ToColorRef(canvas->Get(x, y));
}

COLORREF GetPixel(HDC hdc, int nXPos, int nYPos) {
    std::optional<Canvas> canvas = Canvas::Open(hdc);
    if (!canvas) return kInvalidColour;
    const int x = nXPos + canvas->OffsetX(), y = nYPos + canvas->OffsetY();
    if (!canvas->Visible(x, y)) return kInvalidColour;
    return ToColorRef(canvas->Get(x, y));
}

void DrawFocusRect(HDC hdc, const RECT* lprc) {
    std::optional<Canvas> canvas = Canvas::Open(hdc);
    if (!canvas || !lprc || lprc->right <= lprc->left || lprc->bottom <= lprc->top) return;
    Rect r = ToSurface(*canvas, lprc->left, lprc->top, lprc->right, lprc->bottom);
    // XORs every other pixel of one side. The pattern is counted from the whole rectangle's
    // corner, not from the part being painted, so it runs on across parts and a second call hits
    // the same pixels. A grey 0xC0C0C0 turns into 0x3F3F3F and back.
    auto dots = [&](const Rect& side) {
        canvas->Paint(side, [&](const Rect& part) {
            for (int y = part.top; y < part.bottom; ++y)
                for (int x = part.left; x < part.right; ++x)
                    if (((x - r.left) + (y - r.top)) % 2 == 0) *canvas->At(x, y) ^= 0xFFFFFF;
        });
    };
    dots({r.left, r.top, r.right, r.top + 1});
    if (r.bottom - r.top > 1) dots({r.left, r.bottom - 1, r.right, r.bottom});
    // The strips must not overlap: a corner pixel XORed twice in one call would be back to its old
    // colour and missing from the frame.
    dots({r.left, r.top + 1, r.left + 1, r.bottom - 1});
    if (r.right - r.left > 1) dots({r.right - 1, r.top + 1, r.right, r.bottom - 1});
}
