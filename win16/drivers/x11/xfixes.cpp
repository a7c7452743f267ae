// The XFixes extension's requests, in its protocol's layout.
#include "win16/drivers/x11/xfixes.h"

#include <sys/uio.h>
#include <xcb/xcbext.h>

#include <cstdint>
#include <cstdlib>

namespace win16::backend::x11 {

xcb_extension_t gXFixesExtension = {"XFIXES", 0};

namespace {

constexpr std::uint8_t kQueryVersion = 0, kSelectSelectionInput = 2;
// The selection events asked for: a new owner, the owner's window destroyed, the owner's connection closed.
constexpr std::uint32_t kSetSelectionOwner = 1, kSelectionWindowDestroy = 2, kSelectionClientClose = 4;

// Every request starts with the extension's opcode, the request's and its length in words, which XCB fills.
struct VersionRequest {
    std::uint8_t major = 0, minor = 0;
    std::uint16_t length = 0;
    std::uint32_t clientMajor = 5, clientMinor = 0;
};
struct SelectSelectionInputRequest {
    std::uint8_t major = 0, minor = 0;
    std::uint16_t length = 0;
    std::uint32_t window = 0;
    std::uint32_t selection = 0;
    std::uint32_t mask = 0;
};

template <class Request>
unsigned int Send(xcb_connection_t* c, std::uint8_t opcode, Request& request, bool reply) {
    iovec parts[3] = {};  // XCB takes the first two for itself
    parts[2].iov_base = &request;
    parts[2].iov_len = sizeof request;
    xcb_protocol_request_t protocol = {1, &gXFixesExtension, opcode, static_cast<std::uint8_t>(!reply)};
    return xcb_send_request(c, reply ? XCB_REQUEST_CHECKED : 0, parts + 2, &protocol);
}

}  // namespace

bool StartXFixes(xcb_connection_t* c) {
    const xcb_query_extension_reply_t* present = xcb_get_extension_data(c, &gXFixesExtension);
    if (!present || !present->present) return false;
    VersionRequest request;
    xcb_generic_error_t* error = nullptr;
    void* reply = xcb_wait_for_reply(c, Send(c, kQueryVersion, request, true), &error);
    std::free(error);
    const bool started = reply != nullptr;
    std::free(reply);
    return started;
}

void WatchSelectionOwner(xcb_connection_t* c, xcb_window_t window, xcb_atom_t selection) {
    SelectSelectionInputRequest request;
    request.window = window;
    request.selection = selection;
    request.mask = kSetSelectionOwner | kSelectionWindowDestroy | kSelectionClientClose;
    Send(c, kSelectSelectionInput, request, false);
}

}  // namespace win16::backend::x11
