// Window geometry inside USER: screen rectangles, visible regions, Z-order, and the bookkeeping that every
// change of position, visibility or order goes through. Internal to USER.
#pragma once

#include <unordered_map>

#include "win16/user/user_state.h"

namespace win16::user {

Rect WindowScreenRect(const Window& w);
Rect ClientScreenRect(const Window& w);
// Client rectangle in the window's own coordinates relative to its window rectangle's top-left.
Rect ClientRectInWindow(const Window& w);
bool IsShown(const Window& w);
struct FrameOrigin {
    int x = 0, y = 0;
};
// The client area's top-left in the parent's client coordinates (screen coordinates at top level): WM_MOVE.
FrameOrigin ClientOriginInParent(const Window& w);
// The deepest visible window at a screen point, descending only into enabled children when asked; the
// desktop when no window is there.
HWND WindowAt(int x, int y, bool enabledChildrenOnly);  // visible, and every ancestor visible

// The screen rectangles where the window's own pixels show: its rectangle (or client area) clipped by its
// ancestors' client areas and the screen, minus every visible window above it at every level and minus its
// own visible children where they lie in its client area (a child never covers its parent's frame).
Region VisibleRegion(const Window& w, bool clientOnly);

// Puts a top-level window at the top of its band (top-most windows above the rest, owned windows above their
// owners), or a child at the top of its siblings.
void RaiseWindow(Window& w);
// Restores the band rules after a change of order, owner or WS_EX_TOPMOST.
void NormalizeTopLevelOrder();

// Brackets a change of geometry, visibility or Z-order: on Commit the parts of windows that became visible
// are invalidated, the desktop that became visible is painted with its background at once, every handed-out
// DC gets its clip anew and the backend hears of top-level changes.
class GeometryChange {
public:
    GeometryChange();
    ~GeometryChange();
    GeometryChange(const GeometryChange&) = delete;
    GeometryChange& operator=(const GeometryChange&) = delete;
    // `hwnd` keeps its picture where it showed before, provided its top-left stays: only what it newly shows
    // is invalidated, even when its size changed.
    void KeepPicture(HWND hwnd) { keepPicture_ = hwnd; }
    void Commit();

private:
    void PaintUncoveredDesktop();
    struct Before {
        Rect rect;
        Region visible;
    };
    std::unordered_map<std::uint16_t, Before> before_;
    Region desktopBefore_;
    HWND keepPicture_;
    bool committed_ = false;
};

// Gives a window the rectangle `to` (parent's client coordinates), with WM_MOVE and WM_SIZE as they apply;
// `keepPicture`: see GeometryChange::KeepPicture. MoveWindow's work.
void PlaceWindow(HWND hwnd, const Rect& to, bool keepPicture);

// The backend's screen took another size (Event::ScreenChanged): each top-level window that covered the old
// screen is stretched by as much, keeping its picture; the part it newly covers is invalidated and erased.
void FollowScreenSize(int oldWidth, int oldHeight);

// Tells the backend of the top-level windows if anything it sees changed (titles included).
void ReportTopLevels();

}  // namespace win16::user
