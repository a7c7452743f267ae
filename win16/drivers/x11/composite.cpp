// The Composite extension's requests, in its protocol's layout.
#include "win16/drivers/x11/composite.h"

#include <cstdint>
#include <cstdlib>

#include "win16/drivers/x11/raw_request.h"

namespace win16::backend::x11 {

xcb_extension_t gCompositeExtension = {"Composite", 0};

namespace {

constexpr std::uint8_t kGetOverlayWindow = 7, kReleaseOverlayWindow = 8;

// Every request starts with the extension's opcode, the request's and its length in words, which XCB fills.
struct WindowRequest {
    std::uint8_t major = 0, minor = 0;
    std::uint16_t length = 0;
    std::uint32_t window = 0;
};
struct OverlayReply {
    std::uint8_t type, pad;
    std::uint16_t sequence;
    std::uint32_t length;
    std::uint32_t overlay;
};

}  // namespace

bool HasOverlayWindow(xcb_connection_t* c) {
    const auto version = QueryExtensionVersion(c, gCompositeExtension, 0, 4);
    return version && (version->major > 0 || version->minor >= 3);
}

xcb_window_t GetOverlayWindow(xcb_connection_t* c, xcb_window_t root) {
    WindowRequest request;
    request.window = root;
    auto* reply = WaitReply<OverlayReply>(c, SendRawRequest(c, gCompositeExtension, kGetOverlayWindow, request, true));
    const xcb_window_t overlay = reply ? reply->overlay : XCB_NONE;
    std::free(reply);
    return overlay;
}

void ReleaseOverlayWindow(xcb_connection_t* c, xcb_window_t root) {
    WindowRequest request;
    request.window = root;
    SendRawRequest(c, gCompositeExtension, kReleaseOverlayWindow, request, false);
}

}  // namespace win16::backend::x11
