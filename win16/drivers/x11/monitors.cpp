// The monitor layout of the X11 backend.
#include "win16/drivers/x11/monitors.h"

#include <xcb/randr.h>

#include <cstdlib>

namespace win16::backend::x11 {

// Turns RandR's monitor list into rectangles, and falls back to one rectangle of the whole screen
// when that list is absent or empty. Nothing is cached: SelectMonitorChanges subscribes to
// changes, IsMonitorChange recognises their events, and a caller must ask Monitors again for the
// new layout. All three depend on the connection's randr flag, so without RandR 1.5 no change is
// asked for or reported.
std::vector<Rect> Monitors(const X11Connection& connection) {
    xcb_connection_t* c = connection.Get();
    std::vector<Rect> monitors;
    if (connection.Has().randr) {
        auto* reply = xcb_randr_get_monitors_reply(c, xcb_randr_get_monitors(c, connection.Root(), 1), nullptr);
        if (reply) {
            for (auto it = xcb_randr_get_monitors_monitors_iterator(reply); it.rem; xcb_randr_monitor_info_next(&it)) {
                const xcb_randr_monitor_info_t& m = *it.data;
                const Rect r{m.x, m.y, m.x + m.width, m.y + m.height};
                if (r.empty()) continue;
                // The primary goes to the front and the others keep their order: A, B (primary), C
                // becomes B, A, C.
                monitors.insert(m.primary ? monitors.begin() : monitors.end(), r);
            }
            std::free(reply);
        }
    }
    if (monitors.empty()) {
        // The screen's size as it is now: the setup's may be old after a RandR resize.
        auto* geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, connection.Root()), nullptr);
        const xcb_screen_t& s = connection.Screen();
        const int w = geometry ? geometry->width : s.width_in_pixels,
                  h = geometry ? geometry->height : s.height_in_pixels;
        std::free(geometry);
        monitors.push_back({0, 0, w, h});
    }
    return monitors;
}

void SelectMonitorChanges(const X11Connection& connection) {
    if (!connection.Has().randr) return;
    // The request is only queued here; it reaches the server with the connection's next flush.
    xcb_randr_select_input(
        connection.Get(), connection.Root(),
        XCB_RANDR_NOTIFY_MASK_SCREEN_CHANGE | XCB_RANDR_NOTIFY_MASK_CRTC_CHANGE | XCB_RANDR_NOTIFY_MASK_OUTPUT_CHANGE);
}

bool IsMonitorChange(const X11Connection& connection, const xcb_generic_event_t& event) {
    if (!connection.Has().randr) return false;
    // The top bit marks events sent by another client through SendEvent, so it is masked off
    // before comparing. RandR's numbers are offsets from its first event: if that is 89, types 89
    // and 90 match, the second carrying both CRTC and output changes.
    const int type = event.response_type & 0x7F;
    const int first = connection.Has().randrEvent;
    return type == first + XCB_RANDR_SCREEN_CHANGE_NOTIFY || type == first + XCB_RANDR_NOTIFY;
}

}  // namespace win16::backend::x11
