// Window positions: size and place, showing and hiding, Z-order with top-most and owned windows, visible
// regions, and the invalidation of what a change of geometry uncovers.
#include <algorithm>
#include <cstring>
#include <vector>

#include "win16/gdi/gdi.h"
#include "win16/user/activation.h"
#include "win16/user/focus.h"
#include "win16/user/nonclient.h"
#include "win16/user/painting.h"
#include "win16/user/window_pos.h"

namespace win16::user {

namespace {

// Works out where windows lie on the screen, what of them shows and in what Z-order, and tells the
// rest of USER and the backend when that changes. Rectangles are stored relative to the parent's
// client area, so screen positions come from climbing the parent chain, and visible regions from
// cutting away siblings above and children. Code that alters geometry, visibility or order does so
// while a GeometryChange is alive: it records the visible regions first, and its commit compares
// them with the new state, invalidates what was uncovered and reports the top-level windows.
// Messages and activation follow the commit, so handlers meet settled geometry.
Rect ScreenBounds() {
    backend::Backend& b = backend::Current();
    return {0, 0, b.ScreenWidth(), b.ScreenHeight()};
}

// Top-most passes down the owner chain: a dialog without WS_EX_TOPMOST counts as top-most when its
// owner does. The test against w itself stops a window recorded as its own owner from recursing.
bool EffectivelyTopmost(const Window& w) {
    if (w.exStyle & WS_EX_TOPMOST) return true;
    const Window* o = Find(w.owner);
    return o != nullptr && o != &w && EffectivelyTopmost(*o);
}

// Right and bottom edges are exclusive: a rectangle from 0 to 10 holds x = 9 but not x = 10, so
// adjoining windows never both claim a point.
bool Contains(const Rect& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

std::string_view Title(const Window& w) { return w.text; }

}  // namespace

// Recurses with ClientScreenRect up to the top level, whose rectangle is already in screen
// coordinates. A child at left 10 in a parent whose client area starts at screen x 104 gets left
// 114.
Rect WindowScreenRect(const Window& w) {
    if (w.hwnd == State().desktop) return ScreenBounds();
    if (IsTopLevel(w)) return w.rect;
    const Window* p = Find(w.parent);
    if (p == nullptr) return w.rect;
    const Rect pc = ClientScreenRect(*p);
    return Offset(w.rect, pc.left, pc.top);
}

// The result is relative to the window's own corner, not to the screen. A window smaller than its
// frame gives an empty rectangle, not an inverted one: with insets of 4 left and right and a width
// of 6, right becomes max(4, 2) = 4.
Rect ClientRectInWindow(const Window& w) {
    if (w.hwnd == State().desktop) return {0, 0, w.rect.right - w.rect.left, w.rect.bottom - w.rect.top};
    const FrameInsets in = FrameInsetsFor(w.style, w.exStyle);
    const int width = w.rect.right - w.rect.left, height = w.rect.bottom - w.rect.top;
    Rect r{in.left, in.top, std::max(in.left, width - in.right), std::max(in.top, height - in.bottom)};
    return r;
}

Rect ClientScreenRect(const Window& w) {
    const Rect wr = WindowScreenRect(w);
    if (w.hwnd == State().desktop) return wr;
    return Offset(ClientRectInWindow(w), wr.left, wr.top);
}

// In the coordinates of w.rect, so the parent's client area for a child and the screen for a
// top-level window. PlaceWindow sends this point with WM_MOVE.
FrameOrigin ClientOriginInParent(const Window& w) {
    const Rect c = ClientRectInWindow(w);
    return {w.rect.left + c.left, w.rect.top + c.top};
}

// One hidden ancestor hides the whole branch. A parent chain that breaks before it reaches the
// desktop counts as hidden too.
bool IsShown(const Window& w) {
    for (const Window* a = &w; a != nullptr; a = Find(a->parent)) {
        if (!(a->style & WS_VISIBLE)) return false;
        if (a->hwnd == State().desktop) return true;
    }
    return false;
}

Region VisibleRegion(const Window& w, bool clientOnly) {
    if (!IsShown(w)) return {};
    const HWND desktop = State().desktop;
    Rect r = Intersect(clientOnly ? ClientScreenRect(w) : WindowScreenRect(w), ScreenBounds());
    // Children are clipped to the client area of each ancestor; the desktop is left out because
    // the screen bounds have already been applied.
    for (const Window* a = Find(w.parent); a != nullptr && a->hwnd != desktop; a = Find(a->parent))
        r = Intersect(r, ClientScreenRect(*a));
    if (r.empty()) return {};
    Region region{r};
    // Climbs towards the desktop, cutting away what lies above at each level. Child lists run
    // topmost first, so the siblings before the node cover it and the walk stops at the node
    // itself.
    for (const Window* node = &w; node->hwnd != desktop;) {
        const Window* p = Find(node->parent);
        if (p == nullptr) break;
        for (HWND s : p->children) {
            if (s == node->hwnd) break;
            const Window* sw = Find(s);
            if (sw != nullptr && (sw->style & WS_VISIBLE)) SubtractRect(region, WindowScreenRect(*sw));
        }
        node = p;
    }
    // A child shows only inside this window's client area: the frame under a child that reaches past it
    // stays this window's to paint.
    const Rect client = ClientScreenRect(w);
    for (HWND c : w.children) {
        const Window* cw = Find(c);
        if (cw != nullptr && (cw->style & WS_VISIBLE)) SubtractRect(region, Intersect(WindowScreenRect(*cw), client));
    }
    return region;
}

// Goes down one level at a time, taking the topmost visible child that holds the point, and ends
// at the desktop if none does. A child must also be hit inside its parent's client area. A
// disabled child can be passed over for what lies beneath it, but a disabled top-level window is
// still found.
HWND WindowAt(int x, int y, bool enabledChildrenOnly) {
    Window* found = Find(State().desktop);
    for (bool descended = true; descended;) {
        descended = false;
        for (HWND c : found->children) {
            Window* cw = Find(c);
            if (cw == nullptr || !(cw->style & WS_VISIBLE)) continue;
            if (!Contains(WindowScreenRect(*cw), x, y)) continue;
            if (!IsTopLevel(*cw)) {
                if (!Contains(ClientScreenRect(*found), x, y)) continue;
                if (enabledChildrenOnly && (cw->style & WS_DISABLED)) continue;
            }
            found = cw;
            descended = true;
            break;
        }
    }
    return found->hwnd;
}

void NormalizeTopLevelOrder() {
    auto& order = Find(State().desktop)->children;
    // The partition is stable, so windows keep their relative order within the top-most group and
    // within the rest.
    std::stable_partition(order.begin(), order.end(), [](HWND h) {
        const Window* w = Find(h);
        return w != nullptr && EffectivelyTopmost(*w);
    });
    // Owned windows above their owners: move each owned window found below its owner to just above it.
    for (bool moved = true; moved;) {
        moved = false;
        // Each move shifts the indexes, so the scan starts again until a pass moves nothing. With
        // order O, X, W and W owned by O, W is found at 2 below its owner at 0 and the order
        // becomes W, O, X.
        for (std::size_t i = 0; i < order.size() && !moved; ++i) {
            const Window* w = Find(order[i]);
            if (w == nullptr || !w->owner) continue;
            auto ownerAt = std::find(order.begin(), order.end(), w->owner);
            if (ownerAt == order.end() || ownerAt - order.begin() > static_cast<std::ptrdiff_t>(i)) continue;
            const HWND owned = order[i];
            order.erase(order.begin() + static_cast<std::ptrdiff_t>(i));
            // The owner is looked up again because the erase has invalidated ownerAt.
            order.insert(std::find(order.begin(), order.end(), w->owner), owned);
            moved = true;
        }
    }
}

// Putting a top-level window in front may break the order rules, so they are applied again: an
// ordinary window ends up below the top-most ones. Nothing is invalidated here; the caller holds a
// GeometryChange around the call.
void RaiseWindow(Window& w) {
    Window* p = Find(w.parent);
    if (p == nullptr) return;
    auto& siblings = p->children;
    std::erase(siblings, w.hwnd);
    siblings.insert(siblings.begin(), w.hwnd);
    if (IsTopLevel(w)) NormalizeTopLevelOrder();
}

// Must be constructed before anything is altered. Hidden windows get no record, so one that is
// shown later has its whole visible region invalidated by Commit.
GeometryChange::GeometryChange() {
    desktopBefore_ = VisibleRegion(*Find(State().desktop), false);
    for (const auto& [handle, w] : State().windows) {
        if (w->hwnd == State().desktop || !IsShown(*w)) continue;
        before_.emplace(handle, Before{WindowScreenRect(*w), VisibleRegion(*w, false)});
    }
}

// The desktop has no procedure of its own to paint: what a change left of it showing (where a dialog was)
// gets the desktop's background now.
void GeometryChange::PaintUncoveredDesktop() {
    Window& desktop = *Find(State().desktop);
    Region uncovered = VisibleRegion(desktop, false);
    // What the desktop already showed before the change is left alone; just the newly bared part
    // is filled.
    SubtractRegion(uncovered, desktopBefore_);
    if (uncovered.empty() || !desktop.cls->background) return;
    const HDC hdc = GetDC(desktop.hwnd);
    for (const Rect& r : uncovered) {
        const RECT rc = ToRECT(r);
        FillRect(hdc, &rc, desktop.cls->background);
    }
    ReleaseDC(desktop.hwnd, hdc);
}

// A scope left without an explicit Commit still gets its invalidation and report.
GeometryChange::~GeometryChange() {
    if (!committed_) Commit();
}

void GeometryChange::Commit() {
    committed_ = true;
    for (const auto& [handle, w] : State().windows) {
        if (w->hwnd == State().desktop || !IsShown(*w)) continue;
        Region newly = VisibleRegion(*w, false);
        auto it = before_.find(handle);
        const Rect now = WindowScreenRect(*w);
        // Old pixels remain good if the window's screen rectangle is unchanged, or if the window
        // marked by KeepPicture was resized with its top left corner fixed; then just the newly
        // visible part is invalidated. A window that moved is invalidated wherever it shows, and
        // so are its children, since their screen rectangles moved with it.
        const bool pictureStays =
            it != before_.end() &&
            (it->second.rect == now ||
             (w->hwnd == keepPicture_ && it->second.rect.left == now.left && it->second.rect.top == now.top));
        if (pictureStays) SubtractRegion(newly, it->second.visible);
        if (!newly.empty()) InvalidateScreenRegion(*w, newly);
    }
    // The clips of DCs already handed out are brought up to date before the desktop is painted.
    UpdateDCClips();
    PaintUncoveredDesktop();
    ReportTopLevels();
    State().cursorCheckPending = true;
}

// Builds a snapshot in Z-order and calls the backend only if it differs from the last one
// reported, so it can be called freely after any change.
void ReportTopLevels() {
    UserState& s = State();
    if (!s.desktop) return;
    std::vector<backend::TopLevelWindow> now;
    std::vector<std::string> titles;
    const Rect screen = ScreenBounds();
    for (HWND h : Find(s.desktop)->children) {
        const Window* w = Find(h);
        if (w == nullptr) continue;
        backend::TopLevelWindow t;
        t.id = h.value;
        t.rect = w->rect;
        t.visible = (w->style & WS_VISIBLE) != 0;
        t.topmost = (w->exStyle & WS_EX_TOPMOST) != 0;
        t.fullScreen = w->rect.left <= screen.left && w->rect.top <= screen.top && w->rect.right >= screen.right &&
                       w->rect.bottom >= screen.bottom;
        t.owner = w->owner.value;
        Rect drag = CaptionBar(*w);
        if (!drag.empty()) {
            // The system menu box is cut from the left of the caption, so a press on it does not
            // count as a drag. The area is then shifted from window to screen coordinates.
            const Rect box = SystemMenuBox(*w);
            if (!box.empty()) drag.left = box.right;
            drag = Offset(drag, w->rect.left, w->rect.top);
        }
        t.dragArea = drag;
        now.push_back(t);
        titles.emplace_back(Title(*w));
    }
    // Titles are compared as strings in their own list, because the title pointers in the snapshot
    // are not filled in yet.
    bool same = now.size() == s.reportedTopLevels.size() && titles == s.reportedTitles;
    for (std::size_t i = 0; same && i < now.size(); ++i) {
        const auto &a = now[i], &b = s.reportedTopLevels[i];
        same = a.id == b.id && a.rect == b.rect && a.visible == b.visible && a.topmost == b.topmost &&
               a.fullScreen == b.fullScreen && a.owner == b.owner && a.dragArea == b.dragArea;
    }
    if (same) return;
    s.reportedTopLevels = now;
    s.reportedTitles = titles;
    // The pointers are set after the snapshot was stored, and point into the strings kept in the
    // USER state, not into the local list, so they outlast this call until the next changed
    // report.
    for (std::size_t i = 0; i < now.size(); ++i) now[i].title = s.reportedTitles[i].c_str();
    backend::Current().TopLevelChanged(now);
}

// The target is in the coordinates of w->rect. An unchanged rectangle returns early, with no
// repaint and no messages. WM_MOVE and WM_SIZE go out separately, each only if the origin or the
// size really changed.
void PlaceWindow(HWND hwnd, const Rect& to, bool keepPicture) {
    Window* w = Find(hwnd);
    if (w == nullptr || hwnd == State().desktop) return;
    if (to == w->rect) return;
    const bool moved = to.left != w->rect.left || to.top != w->rect.top;
    const bool sized =
        to.right - to.left != w->rect.right - w->rect.left || to.bottom - to.top != w->rect.bottom - w->rect.top;
    {
        GeometryChange change;
        if (keepPicture) change.KeepPicture(hwnd);
        w->rect = to;
        change.Commit();
    }
    if (moved) {
        const FrameOrigin o = ClientOriginInParent(*w);
        SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(o.x), static_cast<WORD>(o.y)));
    }
    // Looked up again because the WM_MOVE handler may have destroyed the window.
    if (sized && (w = Find(hwnd)) != nullptr) {
        const Rect c = ClientRectInWindow(*w);
        SendMessage(hwnd, WM_SIZE, 0,
                    MAKELPARAM(static_cast<WORD>(c.right - c.left), static_cast<WORD>(c.bottom - c.top)));
    }
}

// Call once the backend gives the new size, with the old one as arguments. Windows that covered
// the old screen grow or shrink by the difference; others stay put. From 640x480 to 800x600, a
// window at -4, -4, 644, 484 becomes -4, -4, 804, 604.
void FollowScreenSize(int oldWidth, int oldHeight) {
    const Rect screen = ScreenBounds();
    const int dx = screen.right - oldWidth, dy = screen.bottom - oldHeight;
    // A copy: the windows' own WM_SIZE handlers may change the order.
    const std::vector<HWND> topLevels = Find(State().desktop)->children;
    for (HWND h : topLevels) {
        const Window* w = Find(h);
        if (w == nullptr) continue;
        const Rect r = w->rect;
        if (r.left > 0 || r.top > 0 || r.right < oldWidth || r.bottom < oldHeight) continue;
        PlaceWindow(h, {r.left, r.top, r.right + dx, r.bottom + dy}, true);
    }
}

}  // namespace win16::user

using namespace win16::user;

// Returns whether the window was visible before, not whether the call succeeded. WM_SHOWWINDOW is
// sent before the style bit changes, and just when visibility really changes.
BOOL ShowWindow(HWND hwnd, int nCmdShow) {
    Window* w = Find(hwnd);
    if (w == nullptr) return FALSE;
    const bool wasVisible = (w->style & WS_VISIBLE) != 0;
    const bool show = nCmdShow != SW_HIDE;
    if (show != wasVisible) SendMessage(hwnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
    // The WM_SHOWWINDOW handler may have destroyed the window.
    if ((w = Find(hwnd)) == nullptr) return wasVisible ? TRUE : FALSE;
    if (show != wasVisible) {
        GeometryChange change;
        if (show)
            w->style |= WS_VISIBLE;
        else
            w->style &= ~WS_VISIBLE;
        change.Commit();
    }
    // Minimizing is not part of this platform: the minimizing commands show the window as it is.
    const bool activate = show && IsTopLevel(*w) && nCmdShow != SW_SHOWNOACTIVATE && nCmdShow != SW_SHOWNA &&
                          nCmdShow != SW_MINIMIZE && nCmdShow != SW_SHOWMINIMIZED;
    // Also reached when the window was visible already, so showing it again still activates it.
    if (activate) {
        Activate(hwnd, false);
    } else if (!show) {
        // A hidden window may not stay active or keep the focus, so both are given up after the
        // change is committed.
        if (State().active == hwnd) ActivateOtherThan(hwnd);
        RemoveFocusFrom(hwnd);
    }
    return wasVisible ? TRUE : FALSE;
}

// Tests the ancestors as well: a child with WS_VISIBLE inside a hidden parent gives FALSE.
BOOL IsWindowVisible(HWND hwnd) {
    Window* w = Find(hwnd);
    return w != nullptr && IsShown(*w) ? TRUE : FALSE;
}

// Negative sizes become 0, so the rectangle never inverts. The repaint flag is ignored:
// PlaceWindow does the invalidation itself.
void MoveWindow(HWND hwnd, int x, int y, int cx, int cy, BOOL) {
    PlaceWindow(hwnd, {x, y, x + std::max(cx, 0), y + std::max(cy, 0)}, false);
}

// On an unknown handle the caller's rectangle is left untouched.
void GetWindowRect(HWND hwnd, RECT* lprc) {
    Window* w = Find(hwnd);
    if (w == nullptr || lprc == nullptr) return;
    *lprc = ToRECT(WindowScreenRect(*w));
}

// The origin is shifted to 0, 0, so right and bottom are the client width and height.
void GetClientRect(HWND hwnd, RECT* lprc) {
    Window* w = Find(hwnd);
    if (w == nullptr || lprc == nullptr) return;
    const Rect c = ClientRectInWindow(*w);
    *lprc = ToRECT({0, 0, c.right - c.left, c.bottom - c.top});
}

void ClientToScreen(HWND hwnd, POINT* lppt) {
    Window* w = Find(hwnd);
    if (w == nullptr || lppt == nullptr) return;
    const Rect c = ClientScreenRect(*w);
    // The sum is narrowed to 16 bits, the range of classic coordinates.
    lppt->x = static_cast<SHORT>(lppt->x + c.left);
    lppt->y = static_cast<SHORT>(lppt->y + c.top);
}

void ScreenToClient(HWND hwnd, POINT* lppt) {
    Window* w = Find(hwnd);
    if (w == nullptr || lppt == nullptr) return;
    const Rect c = ClientScreenRect(*w);
    lppt->x = static_cast<SHORT>(lppt->x - c.left);
    lppt->y = static_cast<SHORT>(lppt->y - c.top);
}

HWND WindowFromPoint(POINT pt) { return WindowAt(pt.x, pt.y, true); }

// Success means the order was handled; a child or a hidden window is raised without being
// activated. Activation waits until the new order is committed.
BOOL BringWindowToTop(HWND hwnd) {
    Window* w = Find(hwnd);
    if (w == nullptr || hwnd == State().desktop) return FALSE;
    {
        GeometryChange change;
        RaiseWindow(*w);
        change.Commit();
    }
    if (IsTopLevel(*w) && (w->style & WS_VISIBLE)) Activate(hwnd, false);
    return TRUE;
}
