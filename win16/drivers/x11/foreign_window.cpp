// Drawing on a window that another program owns: looking at it, its events, its size.
#include "win16/drivers/x11/foreign_window.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "win16/drivers/x11/x11_drawing.h"

namespace win16::backend::x11 {

namespace {

// Examines another program's window, subscribes to its structure and exposure events, and then
// keeps the size that is drawn on. Adopt makes every check before it constructs the object, so a
// ForeignWindow exists only for a window that passed them. Adopt's registration with XErrors and
// its event mask are undone in the destructor. In between, FollowSize applies later resizes under
// the same limits as Adopt.
std::string WindowName(std::uint32_t id) {
    if (id == 0) return "the root window";
    char text[32];
    std::snprintf(text, sizeof text, "the window 0x%x", static_cast<unsigned>(id));
    return text;
}

std::string DisplayName() {
    const char* name = std::getenv("DISPLAY");
    return name && *name ? name : "(DISPLAY unset)";
}

}  // namespace

std::unique_ptr<ForeignWindow> ForeignWindow::Adopt(X11Connection& connection, XErrors& errors, std::uint32_t id,
                                                    std::string& error) {
    xcb_connection_t* c = connection.Get();
    const xcb_window_t window = id == 0 ? connection.Root() : id;
    const std::string cannot = "cannot draw on " + WindowName(id) + ": ";
    // Each reply is waited for in turn, and the window may vanish between two of them, so each can
    // be null by itself. A missing place does not count against the window: the area then keeps
    // its default position.
    auto* attributes = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
    auto* geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
    auto* place =
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, connection.Root(), 0, 0), nullptr);
    auto* root = xcb_get_geometry_reply(c, xcb_get_geometry(c, connection.Root()), nullptr);
    const bool exists = attributes && geometry && root;
    const bool inputOnly = exists && attributes->_class == XCB_WINDOW_CLASS_INPUT_ONLY;
    const bool ourPixels = exists && TakesOurPixels(c, attributes->visual, geometry->depth);
    DisplayArea area;
    Rect limit;
    std::uint8_t depth = 0;
    if (exists) {
        limit = {0, 0, root->width, root->height};
        if (place) {
            area.x = place->dst_x;
            area.y = place->dst_y;
        }
        // With a 1920x1080 root, a 2500x600 window gives an area of 1920x600. The limit starts at
        // 0,0, so its right and bottom are also the largest width and height.
        area.width = area.displayWidth = std::clamp<int>(geometry->width, 1, limit.right);
        area.height = area.displayHeight = std::clamp<int>(geometry->height, 1, limit.bottom);
        area.monitors = {{0, 0, area.width, area.height}};  // the window is its one monitor, at scale 1
        depth = geometry->depth;
    }
    // Everything needed has been copied out by now, so the returns below have no replies to free.
    std::free(attributes);
    std::free(geometry);
    std::free(place);
    std::free(root);
    if (!exists) {
        error = cannot + "the display " + DisplayName() + " has no such window";
        return nullptr;
    }
    // Every picture sent to it would be refused, one X error a frame.
    if (inputOnly) {
        error = cannot + "it is an InputOnly window, which shows nothing";
        return nullptr;
    }
    if (!ourPixels) {
        error = cannot + "its visual does not take 24-bit true-colour pixels";
        return nullptr;
    }
    // Our own event mask on the window; the daemon's input stays the daemon's.
    const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_EXPOSURE;
    // The checked request waits for the server's verdict, which catches a window destroyed since
    // the replies above. A client's event mask is replaced as a whole, so this also drops whatever
    // this connection had selected on the same window, the root included.
    if (xcb_generic_error_t* refused =
            xcb_request_check(c, xcb_change_window_attributes_checked(c, window, XCB_CW_EVENT_MASK, &mask))) {
        std::free(refused);
        error = cannot + "it went away";
        return nullptr;
    }
    // Comes after the last return that can fail, so that each Watch is paired with the Unwatch in
    // the destructor.
    errors.Watch(window);
    return std::unique_ptr<ForeignWindow>(new ForeignWindow(connection, errors, window, depth, area, limit));
}

ForeignWindow::~ForeignWindow() {
    errors_.Unwatch(window_);
    // A request on a destroyed window would only bring back an error. Otherwise the empty mask
    // stops the events, and the flush sends it now rather than with some later request.
    if (gone_) return;
    const std::uint32_t none = 0;
    xcb_change_window_attributes(connection_.Get(), window_, XCB_CW_EVENT_MASK, &none);
    xcb_flush(connection_.Get());
}

bool ForeignWindow::FollowSize(int width, int height, int& oldWidth, int& oldHeight) {
    // The comparison is made after clamping. Under a 1920x1080 limit, growing from 2500x1200 to
    // 3000x1300 is 1920x1080 both times and returns false, with oldWidth and oldHeight left
    // untouched. The position in area_ is not followed here.
    const int w = std::clamp(width, 1, limit_.right), h = std::clamp(height, 1, limit_.bottom);
    if (w == area_.width && h == area_.height) return false;
    oldWidth = area_.width;
    oldHeight = area_.height;
    area_.width = area_.displayWidth = w;
    area_.height = area_.displayHeight = h;
    area_.monitors = {{0, 0, w, h}};
    return true;
}

}  // namespace win16::backend::x11
