// ICCCM and EWMH properties and messages of our windows.
#include "win16/drivers/x11/window_properties.h"

#include <unistd.h>

#include <cstring>
#include <initializer_list>
#include <string>

#include "win16/backend/latin1.h"

namespace win16::backend::x11 {

namespace {

// Fields of the client messages sent below: the action of a _NET_WM_STATE request, the direction
// of _NET_WM_MOVERESIZE that moves rather than resizes, and the source indication of an ordinary
// application.
constexpr std::uint32_t kNetWmStateRemove = 0, kNetWmStateAdd = 1;
constexpr std::uint32_t kNetWmMoveResizeMove = 8;
constexpr std::uint32_t kSourceApplication = 1;
// WM_NORMAL_HINTS flags: the user's position, the program's position, the least and the largest size.
constexpr std::uint32_t kUSPosition = 1, kPPosition = 4, kPMinSize = 16, kPMaxSize = 32;
// _MOTIF_WM_HINTS: the decorations field is set, to none.
constexpr std::uint32_t kMotifDecorations = 2;

// `count` is in units of `format` bits, not in bytes: 18 at format 32 is 72 bytes. The old value
// is replaced whole, so calling again is harmless, and XCB copies `data` before it returns, so
// locals may be passed.
void Put(const X11Connection& x, xcb_window_t w, xcb_atom_t property, xcb_atom_t type, std::uint8_t format,
         std::uint32_t count, const void* data) {
    xcb_change_property(x.Get(), XCB_PROP_MODE_REPLACE, w, property, type, format, count, data);
}

// The message goes to the root while `e.window` names the window meant; the two masks reach the
// window manager, which selects for them there. `data` may hold five values at most, the size of
// data32; those not given stay 0. It is only a request, with no answer awaited.
void SendToRoot(const X11Connection& x, xcb_window_t w, xcb_atom_t type, std::initializer_list<std::uint32_t> data) {
    xcb_client_message_event_t e{};
    e.response_type = XCB_CLIENT_MESSAGE;
    e.format = 32;
    e.window = w;
    e.type = type;
    std::size_t i = 0;
    for (std::uint32_t d : data) e.data.data32[i++] = d;
    xcb_send_event(x.Get(), 0, x.Root(), XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&e));
}

}  // namespace

void SetTitle(const X11Connection& x, xcb_window_t w, std::string_view titleLatin1) {
    Put(x, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, static_cast<std::uint32_t>(titleLatin1.size()), titleLatin1.data());
    // The length must come from the converted string: a Latin-1 character from 0x80 up takes one
    // byte in WM_NAME but two here.
    const std::string utf8 = Latin1ToUtf8(titleLatin1);
    Put(x, w, x.Atom().netWmName, x.Atom().utf8String, 8, static_cast<std::uint32_t>(utf8.size()), utf8.data());
}

void SetPlaceHints(const X11Connection& x, xcb_window_t w, const Rect& place) {
    // The 18 fields of WM_SIZE_HINTS: flags, x, y, width, height (obsolete but read), min, max, increments,
    // aspects, base size and gravity.
    std::uint32_t hints[18] = {};
    const auto width = static_cast<std::uint32_t>(place.right - place.left);
    const auto height = static_cast<std::uint32_t>(place.bottom - place.top);
    hints[0] = kUSPosition | kPPosition | kPMinSize | kPMaxSize;
    // A monitor left of or above the origin gives negative positions; the cast keeps their bits,
    // which the reader takes as signed again.
    hints[1] = static_cast<std::uint32_t>(place.left);
    hints[2] = static_cast<std::uint32_t>(place.top);
    // Least and largest size equal to the size itself are what fix it, so a window given another
    // size needs new hints.
    hints[3] = hints[5] = hints[7] = width;
    hints[4] = hints[6] = hints[8] = height;
    Put(x, w, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32, 18, hints);
}

void DescribeNewWindow(const X11Connection& x, xcb_window_t w, std::string_view titleLatin1, const Rect& place,
                       bool above, bool fullScreen) {
    const Atoms& a = x.Atom();
    SetTitle(x, w, titleLatin1);
    // Instance and class, each ended by its own NUL: `sizeof` counts both, 12 bytes, where strlen
    // would stop after 5.
    static const char kClass[] = "larko\0Larko";
    Put(x, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, sizeof kClass, kClass);
    const auto pid = static_cast<std::uint32_t>(getpid());
    Put(x, w, a.netWmPid, XCB_ATOM_CARDINAL, 32, 1, &pid);
    // The last byte is never written, so even a name cut short ends in NUL.
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) == 0)
        Put(x, w, XCB_ATOM_WM_CLIENT_MACHINE, XCB_ATOM_STRING, 8, static_cast<std::uint32_t>(std::strlen(host)), host);
    Put(x, w, a.wmProtocols, XCB_ATOM_ATOM, 32, 1, &a.wmDeleteWindow);
    // WM_HINTS: the input field set, true: the window takes the keyboard when given the focus.
    const std::uint32_t wmHints[9] = {1, 1, 0, 0, 0, 0, 0, 0, 0};
    Put(x, w, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32, 9, wmHints);
    const std::uint32_t motif[5] = {kMotifDecorations, 0, 0, 0, 0};
    Put(x, w, a.motifWmHints, a.motifWmHints, 32, 5, motif);
    SetPlaceHints(x, w, place);
    // Written as a property because the window is not mapped yet; once it is, the change must be
    // asked for, as SetAbove does.
    xcb_atom_t states[2];
    std::uint32_t count = 0;
    if (above) states[count++] = a.netWmStateAbove;
    if (fullScreen) states[count++] = a.netWmStateFullscreen;
    if (count) Put(x, w, a.netWmState, XCB_ATOM_ATOM, 32, count, states);
}

void SetOwner(const X11Connection& x, xcb_window_t w, xcb_window_t owner) {
    if (owner == XCB_NONE) {
        xcb_delete_property(x.Get(), w, XCB_ATOM_WM_TRANSIENT_FOR);
        return;
    }
    Put(x, w, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &owner);
}

void SetAbove(const X11Connection& x, xcb_window_t w, bool above) {
    SendToRoot(x, w, x.Atom().netWmState,
               {above ? kNetWmStateAdd : kNetWmStateRemove, x.Atom().netWmStateAbove, 0, kSourceApplication, 0});
}

void Activate(const X11Connection& x, xcb_window_t w) {
    SendToRoot(x, w, x.Atom().netActiveWindow, {kSourceApplication, XCB_CURRENT_TIME, XCB_NONE, 0, 0});
}

void StartMove(const X11Connection& x, xcb_window_t w, int rootX, int rootY) {
    // The window manager takes the pointer for the move: ours, which the press made implicitly, goes first.
    xcb_ungrab_pointer(x.Get(), XCB_CURRENT_TIME);
    // The server handles one connection's requests in order, so the pointer is free before this
    // message is passed on.
    SendToRoot(x, w, x.Atom().netWmMoveResize,
               {static_cast<std::uint32_t>(rootX), static_cast<std::uint32_t>(rootY), kNetWmMoveResizeMove,
                XCB_BUTTON_INDEX_1, kSourceApplication});
}

}  // namespace win16::backend::x11
