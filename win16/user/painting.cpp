// Painting: invalid regions, WM_PAINT, BeginPaint and EndPaint with the erase through WM_ERASEBKGND, and the
// screen DCs of GetDC, GetWindowDC and BeginPaint, whose clips follow the windows.
#include <algorithm>

#include "win16/gdi/gdi.h"
#include "win16/user/nonclient.h"
#include "win16/user/painting.h"
#include "win16/user/window_pos.h"

namespace win16::user {

namespace {

// Keeps each window's pending paint work and turns it into clipped screen DCs. Invalidation works
// in screen coordinates and walks down the window tree, leaving on each window it reaches a
// client-relative invalid region, an erase flag and a frame flag. WindowNeedingPaint searches the
// tree for such a window, and BeginPaint moves the pending region into a DC's clip and clears it.
// A DC handed out stays listed in State().dcs until EndPaint or ReleaseDC, so UpdateDCClips can
// work out its origin and clip again from the windows' current places.
std::vector<RECT> ToRECTs(const Region& region) {
    std::vector<RECT> out;
    out.reserve(region.size());
    for (const Rect& r : region) out.push_back(ToRECT(r));
    return out;
}

struct DCPlacement {
    POINT origin;
    Region clip;
};

DCPlacement PlacementOf(const HandedOutDC& dc) {
    Window* w = Find(dc.hwnd);
    // A window that is gone gives no clip rectangles, so a DC that outlives it has nowhere to
    // draw.
    if (w == nullptr) return {};
    const Rect frame = dc.wholeWindow ? WindowScreenRect(*w) : ClientScreenRect(*w);
    DCPlacement p{{static_cast<SHORT>(frame.left), static_cast<SHORT>(frame.top)}, {}};
    // The desktop's clip is its full rectangle; the windows lying over it are not taken out.
    if (dc.hwnd == State().desktop) {
        p.clip = {frame};
    } else {
        p.clip = VisibleRegion(*w, !dc.wholeWindow);
        // A paint DC is held to the area that was invalid at BeginPaint as well as to what is
        // visible now, so recomputing the clip never widens it past that area.
        if (dc.paint) {
            Region painted;
            for (const Rect& r : dc.paintArea) {
                Region piece = p.clip;
                IntersectRegion(piece, r);
                painted.insert(painted.end(), piece.begin(), piece.end());
            }
            p.clip = std::move(painted);
        }
    }
    return p;
}

HDC HandOut(HandedOutDC dc) {
    const DCPlacement p = PlacementOf(dc);
    const std::vector<RECT> clip = ToRECTs(p.clip);
    dc.hdc = gdi::CreateScreenDC(p.origin, clip);
    if (dc.hdc) State().dcs.push_back(std::move(dc));
    return State().dcs.empty() ? HDC() : State().dcs.back().hdc;
}

// A window that is not shown keeps its invalid state, but it does not count until it is shown.
bool NeedsPaint(const Window& w) { return (!w.invalid.empty() || w.frameInvalid) && IsShown(w); }

HWND FindPaintable(const Window& w) {
    if (w.hwnd != State().desktop && NeedsPaint(w)) return w.hwnd;
    for (HWND c : w.children) {
        const Window* cw = Find(c);
        // A hidden child is skipped with its whole subtree.
        if (cw == nullptr || !(cw->style & WS_VISIBLE)) continue;
        if (HWND found = FindPaintable(*cw)) return found;
    }
    return HWND();
}

// Adds screen rectangles of a window and its visible descendants to what they must paint.
void InvalidateSubtree(Window& w, const Region& screen, bool erase) {
    Region mine = VisibleRegion(w, false);
    Region hit;
    for (const Rect& r : screen) {
        Region piece = mine;
        IntersectRegion(piece, r);
        hit.insert(hit.end(), piece.begin(), piece.end());
    }
    if (!hit.empty()) {
        const bool hadErase = w.erasePending;
        InvalidateScreenRegion(w, hit);
        // InvalidateScreenRegion sets erasePending for any client hit. Without an erase request
        // the earlier value comes back, so an erase already pending from another call is not lost.
        if (!erase) w.erasePending = hadErase;
    }
    for (HWND c : w.children) {
        Window* cw = Find(c);
        if (cw == nullptr || !IsShown(*cw)) continue;
        // Each child gets only the part inside its own rectangle; what covers it is taken out by
        // VisibleRegion in the recursive call.
        Region part = screen;
        IntersectRegion(part, WindowScreenRect(*cw));
        if (!part.empty()) InvalidateSubtree(*cw, part, erase);
    }
}

}  // namespace

void InvalidateScreenRegion(Window& w, const Region& screen) {
    const Rect client = ClientScreenRect(w);
    bool frame = false;
    for (const Rect& r : screen) {
        const Rect inClient = Intersect(r, client);
        if (!inClient.empty()) {
            UnionRect(w.invalid, Offset(inClient, -client.left, -client.top));
            w.erasePending = true;
        }
        // A rectangle reaching past the client area touches the frame. With the client at
        // (10,20)-(110,70), the rectangle (0,20)-(30,40) adds (0,0)-(20,20) to the invalid region
        // and also marks the frame.
        if (inClient != r) frame = true;
    }
    if (frame) w.frameInvalid = true;
}

HWND WindowNeedingPaint(HWND filter) {
    if (filter) {
        Window* w = Find(filter);
        return w != nullptr ? FindPaintable(*w) : HWND();
    }
    return FindPaintable(*Find(State().desktop));
}

void UpdateDCClips() {
    for (const HandedOutDC& dc : State().dcs) {
        const DCPlacement p = PlacementOf(dc);
        const std::vector<RECT> clip = ToRECTs(p.clip);
        gdi::SetScreenDCClip(dc.hdc, p.origin, clip);
    }
}

void ForgetPainting(HWND hwnd) {
    if (Window* w = Find(hwnd)) {
        w->invalid.clear();
        w->erasePending = false;
        w->frameInvalid = false;
    }
}

}  // namespace win16::user

using namespace win16::user;

void InvalidateRect(HWND hwnd, const RECT* lprc, BOOL fErase) {
    if (!hwnd) {
        // A null window means every top-level window in full; lprc is not used.
        for (HWND h : Find(State().desktop)->children) InvalidateRect(h, nullptr, fErase);
        return;
    }
    Window* w = Find(hwnd);
    if (w == nullptr || !IsShown(*w)) return;
    const Rect client = ClientScreenRect(*w);
    Rect area = client;
    // lprc is in client coordinates. Cutting it to the client area keeps this window's own frame
    // from being marked.
    if (lprc != nullptr) area = Intersect(Offset(ToRect(*lprc), client.left, client.top), client);
    if (area.empty()) return;
    InvalidateSubtree(*w, Region{area}, fErase != FALSE);
}

void UpdateWindow(HWND hwnd) {
    Window* w = Find(hwnd);
    // Tests this window alone: invalid children do not cause a message here.
    if (w != nullptr && NeedsPaint(*w)) SendMessage(hwnd, WM_PAINT, 0, 0);
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* lpps) {
    Window* w = Find(hwnd);
    if (w == nullptr || lpps == nullptr) return HDC();
    if (w->frameInvalid) {
        // Cleared before the message, so a frame invalidated again while WM_NCPAINT runs stays
        // marked.
        w->frameInvalid = false;
        SendMessage(hwnd, WM_NCPAINT, 1, 0);
        // The window procedure may have destroyed the window, so the old pointer must not be used
        // after the send.
        if ((w = Find(hwnd)) == nullptr) return HDC();
    }
    const Rect client = ClientScreenRect(*w);
    HandedOutDC dc;
    dc.hwnd = hwnd;
    dc.paint = true;
    dc.paintArea = w->invalid;
    // The stored region is client-relative, while PlacementOf intersects paintArea with screen
    // rectangles.
    OffsetRegion(dc.paintArea, client.left, client.top);
    const bool erase = w->erasePending;
    lpps->rcPaint = ToRECT(Bounds(w->invalid));
    lpps->fErase = FALSE;
    // Cleared before WM_ERASEBKGND is sent, so whatever is invalidated during the erase or the
    // painting waits for the next WM_PAINT.
    w->invalid.clear();
    w->erasePending = false;
    lpps->hdc = HandOut(std::move(dc));
    if (erase && lpps->hdc) {
        const LRESULT erased = SendMessage(hwnd, WM_ERASEBKGND, lpps->hdc.value, 0);
        lpps->fErase = erased ? FALSE : TRUE;  // TRUE: the background is still to be erased
    }
    return lpps->hdc;
}

void EndPaint(HWND, const PAINTSTRUCT* lpps) {
    if (lpps == nullptr) return;
    auto& dcs = State().dcs;
    // The DC is found by its handle alone; an unknown one is ignored, so a second EndPaint does
    // nothing.
    auto it = std::find_if(dcs.begin(), dcs.end(), [&](const HandedOutDC& d) { return d.hdc == lpps->hdc; });
    if (it == dcs.end()) return;
    win16::gdi::ReleaseScreenDC(it->hdc);
    dcs.erase(it);
}

HDC GetDC(HWND hwnd) {
    if (!hwnd) hwnd = State().desktop;
    if (Find(hwnd) == nullptr) return HDC();
    HandedOutDC dc;
    dc.hwnd = hwnd;
    return HandOut(std::move(dc));
}

HDC GetWindowDC(HWND hwnd) {
    if (!hwnd) hwnd = State().desktop;
    if (Find(hwnd) == nullptr) return HDC();
    HandedOutDC dc;
    dc.hwnd = hwnd;
    dc.wholeWindow = true;
    return HandOut(std::move(dc));
}

int ReleaseDC(HWND, HDC hdc) {
    auto& dcs = State().dcs;
    auto it = std::find_if(dcs.begin(), dcs.end(), [&](const HandedOutDC& d) { return d.hdc == hdc; });
    if (it == dcs.end()) return 0;
    win16::gdi::ReleaseScreenDC(it->hdc);
    dcs.erase(it);
    return 1;
}
