// The XFixes extension's requests, in its protocol's layout.
#include "win16/drivers/x11/xfixes.h"

#include <cstdint>
#include <cstdlib>

#include "win16/drivers/x11/raw_request.h"

namespace win16::backend::x11 {

xcb_extension_t gXFixesExtension = {"XFIXES", 0};

namespace {

constexpr std::uint8_t kSelectSelectionInput = 2;
// The selection events asked for: a new owner, the owner's window destroyed, the owner's connection closed.
constexpr std::uint32_t kSetSelectionOwner = 1, kSelectionWindowDestroy = 2, kSelectionClientClose = 4;

// Every request starts with the extension's opcode, the request's and its length in words, which XCB fills.
struct SelectSelectionInputRequest {
    std::uint8_t major = 0, minor = 0;
    std::uint16_t length = 0;
    std::uint32_t window = 0;
    std::uint32_t selection = 0;
    std::uint32_t mask = 0;
};

}  // namespace

bool StartXFixes(xcb_connection_t* c) {
    // The server takes no other request of the extension before the client has said its version.
    return QueryExtensionVersion(c, gXFixesExtension, 5, 0).has_value();
}

void WatchSelectionOwner(xcb_connection_t* c, xcb_window_t window, xcb_atom_t selection) {
    SelectSelectionInputRequest request;
    request.window = window;
    request.selection = selection;
    request.mask = kSetSelectionOwner | kSelectionWindowDestroy | kSelectionClientClose;
    SendRawRequest(c, gXFixesExtension, kSelectSelectionInput, request, false);
}

}  // namespace win16::backend::x11
