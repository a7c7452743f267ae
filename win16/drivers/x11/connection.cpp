// The X11 backend's connection: opening it, the atoms and extensions, what the root window says.
#include "win16/drivers/x11/connection.h"

#include <unistd.h>
#include <xcb/randr.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <utility>
#include <vector>

#include "win16/backend/exit_with_line.h"
#include "win16/drivers/x11/composite.h"
#include "win16/drivers/x11/shape.h"
#include "win16/drivers/x11/xcb_xkb.h"
#include "win16/drivers/x11/xfixes.h"
#include "win16/drivers/x11/xft_dpi.h"

namespace win16::backend::x11 {

namespace {

// Opens the XCB connection and gathers up front what the backend later reads from it: the screen,
// the atoms and the extensions with their first event numbers. Open runs the constructor, then
// InternAtoms and QueryExtensions, and hands the object out only when all of that is done, so its
// getters need no further setup. Failures while opening come back as a null pointer and one line
// of text. A connection lost later ends the process through Lost instead.
std::string NamedDisplay() {
    const char* value = std::getenv("DISPLAY");
    return value ? value : "";
}

// Owns a reply that XCB allocated with malloc, hence std::free. The pointer is null when the
// request failed, so test it before using the arrow. Copying is deleted because two owners would
// free the same block twice.
template <class T>
struct Reply {
    T* p = nullptr;
    explicit Reply(T* reply) : p(reply) {}
    ~Reply() { std::free(p); }
    Reply(const Reply&) = delete;
    Reply& operator=(const Reply&) = delete;
    T* operator->() const { return p; }
    explicit operator bool() const { return p != nullptr; }
};

}  // namespace

std::string CannotOpenDisplay(const std::string& reason) {
    const std::string names = NamedDisplay();
    std::string text =
        names.empty() ? "cannot open an X display: DISPLAY is not set" : "cannot open the display " + names;
    // With DISPLAY=:0 and a reason R the line reads "cannot open the display :0: R"; without a
    // display the reason goes in brackets after "DISPLAY is not set".
    if (!reason.empty()) text += (names.empty() ? " (" + reason + ")" : ": " + reason);
    return text;
}

// std::exit does not unwind the stack, so destructors of the callers' local objects do not run.
void PlatformFailure(const char* what) {
    std::fprintf(stderr, "larko: %s\n", what);
    std::exit(1);
}

std::unique_ptr<X11Connection> X11Connection::Open(std::string& error) {
    if (NamedDisplay().empty()) {
        error = CannotOpenDisplay("");
        return nullptr;
    }
    int screen = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &screen);
    // xcb_connect does not return null on failure but a connection object in an error state, which
    // still has to be given to xcb_disconnect.
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        error = CannotOpenDisplay("");
        return nullptr;
    }
    // From here the unique_ptr owns the connection, so the early return below also disconnects.
    std::unique_ptr<X11Connection> connection(new X11Connection(c, screen, NamedDisplay()));
    if (!connection->screen_) {
        error = CannotOpenDisplay("the server has no screen " + std::to_string(screen));
        return nullptr;
    }
    connection->InternAtoms();
    connection->QueryExtensions();
    return connection;
}

X11Connection::X11Connection(xcb_connection_t* c, int screenNumber, std::string displayName)
    : c_(c), screenNumber_(screenNumber), displayName_(std::move(displayName)) {
    auto it = xcb_setup_roots_iterator(xcb_get_setup(c));
    // Screen n is n steps along the list, and rem counts the screens left. With 2 screens, number
    // 1 stops at the second with rem at 1, while number 2 runs out with rem at 0. In that case
    // screen_ stays null, and Open must refuse it because Screen() and Root() dereference it
    // untested.
    for (int i = 0; it.rem && i < screenNumber; ++i) xcb_screen_next(&it);
    if (it.rem) screen_ = it.data;
}

X11Connection::~X11Connection() { xcb_disconnect(c_); }

void X11Connection::InternAtoms() {
    // The atom's name carries the screen number: _NET_WM_CM_S0 for screen 0. The string must
    // outlive both loops below, since the table keeps only its c_str().
    const std::string cm = "_NET_WM_CM_S" + std::to_string(screenNumber_);
    const std::pair<xcb_atom_t*, const char*> names[] = {
        {&atoms_.wmProtocols, "WM_PROTOCOLS"},
        {&atoms_.wmDeleteWindow, "WM_DELETE_WINDOW"},
        {&atoms_.wmTakeFocus, "WM_TAKE_FOCUS"},
        {&atoms_.wmState, "WM_STATE"},
        {&atoms_.netWmName, "_NET_WM_NAME"},
        {&atoms_.netWmPid, "_NET_WM_PID"},
        {&atoms_.netWmState, "_NET_WM_STATE"},
        {&atoms_.netWmStateAbove, "_NET_WM_STATE_ABOVE"},
        {&atoms_.netWmStateFullscreen, "_NET_WM_STATE_FULLSCREEN"},
        {&atoms_.netWmStateModal, "_NET_WM_STATE_MODAL"},
        {&atoms_.netWmMoveResize, "_NET_WM_MOVERESIZE"},
        {&atoms_.netWmWindowType, "_NET_WM_WINDOW_TYPE"},
        {&atoms_.netWmWindowTypeDialog, "_NET_WM_WINDOW_TYPE_DIALOG"},
        {&atoms_.netSupportingWmCheck, "_NET_SUPPORTING_WM_CHECK"},
        {&atoms_.netActiveWindow, "_NET_ACTIVE_WINDOW"},
        {&atoms_.motifWmHints, "_MOTIF_WM_HINTS"},
        {&atoms_.utf8String, "UTF8_STRING"},
        {&atoms_.netWmCmS, cm.c_str()},
    };
    // Asked all at once: one round trip.
    std::vector<xcb_intern_atom_cookie_t> cookies;
    // The 0 is only_if_exists turned off: the server creates an atom it does not have yet.
    // XCB_ATOM_NONE therefore means that the request failed, not that the name was unknown.
    // Cookies are pushed in table order, which is what lets the next loop pair them by index.
    for (const auto& [atom, name] : names)
        cookies.push_back(xcb_intern_atom(c_, 0, static_cast<std::uint16_t>(std::strlen(name)), name));
    for (std::size_t i = 0; i < cookies.size(); ++i) {
        Reply reply(xcb_intern_atom_reply(c_, cookies[i], nullptr));
        *names[i].first = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }
}

void X11Connection::QueryExtensions() {
    // All asked at once: one round trip for the extensions, one for RandR's version.
    for (xcb_extension_t* e : {&xcb_randr_id, &gShapeExtension, &gCompositeExtension, &xcb_xkb_id, &gXFixesExtension})
        xcb_prefetch_extension_data(c_, e);
    // These pointers belong to XCB's own cache for the connection. They must not be freed, so they
    // are not wrapped in Reply.
    const xcb_query_extension_reply_t* randr = xcb_get_extension_data(c_, &xcb_randr_id);
    const xcb_query_extension_reply_t* shape = xcb_get_extension_data(c_, &gShapeExtension);
    const xcb_query_extension_reply_t* xkb = xcb_get_extension_data(c_, &xcb_xkb_id);
    auto randrVersion =
        randr && randr->present ? xcb_randr_query_version(c_, 1, 5) : xcb_randr_query_version_cookie_t{};
    // The first event number is kept even where the version is too old: a server answering 1.4
    // leaves randr false but randrEvent set. Test randr before using randrEvent.
    if (randr && randr->present) {
        Reply v(xcb_randr_query_version_reply(c_, randrVersion, nullptr));
        // Monitors (RRGetMonitors) came with 1.5.
        extensions_.randr = v && (v->major_version > 1 || v->minor_version >= 5);
        extensions_.randrEvent = randr->first_event;
    }
    if (shape && shape->present) {
        extensions_.shape = true;
        extensions_.shapeEvent = shape->first_event;
    }
    extensions_.composite = HasOverlayWindow(c_);
    if (xkb && xkb->present) {
        extensions_.xkb = true;
        extensions_.xkbEvent = xkb->first_event;
    }
    if (StartXFixes(c_)) {
        extensions_.xfixes = true;
        extensions_.xfixesEvent = xcb_get_extension_data(c_, &gXFixesExtension)->first_event;
    }
}

// Needs atoms_ filled, and blocks for up to two round trips. The property is read as one 32-bit
// word, so a usable value is exactly 4 bytes; a property that is not set comes back with type None
// and fails the type test.
bool X11Connection::WindowManagerRuns() const {
    Reply reply(xcb_get_property_reply(
        c_, xcb_get_property(c_, 0, Root(), atoms_.netSupportingWmCheck, XCB_ATOM_WINDOW, 0, 1), nullptr));
    if (!reply || reply->type != XCB_ATOM_WINDOW || reply->format != 32 || xcb_get_property_value_length(reply.p) != 4)
        return false;
    // A manager that ended leaves its property behind; its check window goes with it.
    const xcb_window_t check = *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.p));
    // For a window that no longer exists the server answers with an error, which gives a null
    // reply and so false.
    Reply attributes(xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, check), nullptr));
    return static_cast<bool>(attributes);
}

std::optional<std::string> X11Connection::XftDpi() const {
    // The database is at most a few kilobytes; 1 MB is far more than any desktop sets.
    constexpr std::uint32_t kLongs = 256 * 1024;
    Reply reply(xcb_get_property_reply(
        c_, xcb_get_property(c_, 0, Root(), XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, 0, kLongs), nullptr));
    // A property that is not set has format 0 and ends here. The value has no terminating zero, so
    // the view takes its length from the reply; it points into the reply's memory, which is freed
    // on return.
    if (!reply || reply->format != 8) return std::nullopt;
    const std::string_view text(static_cast<const char*>(xcb_get_property_value(reply.p)),
                                static_cast<std::size_t>(xcb_get_property_value_length(reply.p)));
    return XftDpiOf(text);
}

void X11Connection::Flush() {
    // xcb_flush returns a positive number on success and zero or less once the connection is in
    // error.
    if (xcb_flush(c_) <= 0) Lost();
}

// Reads the error state that XCB keeps, without sending anything or waiting, so a loss shows only
// after XCB has failed to read or write.
void X11Connection::CheckConnection() const {
    if (xcb_connection_has_error(c_)) Lost();
}

void X11Connection::Lost() { ExitWithLine("larko: lost the connection to the display"); }

}  // namespace win16::backend::x11
