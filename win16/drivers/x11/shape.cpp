// The Shape extension's requests, in its protocol's layout.
#include "win16/drivers/x11/shape.h"

#include <sys/uio.h>
#include <xcb/xcbext.h>

#include <initializer_list>

namespace win16::backend::x11 {

xcb_extension_t gShapeExtension = {"SHAPE", 0};

namespace {

constexpr std::uint8_t kMask = 2, kSelectInput = 6;
constexpr std::uint8_t kSet = 0;  // the operation: the shape given replaces the one there
constexpr std::uint8_t kBounding = 0, kInput = 2;  // the kinds of shape

// Every request starts with the extension's opcode, the request's and its length in words, which XCB fills.
struct MaskRequest {
    std::uint8_t major = 0, minor = 0;
    std::uint16_t length = 0;
    std::uint8_t operation = kSet, kind = kBounding;
    std::uint16_t pad = 0;
    std::uint32_t window = 0;
    std::int16_t x = 0, y = 0;
    std::uint32_t bitmap = XCB_NONE;  // none: no shape
};
struct SelectInputRequest {
    std::uint8_t major = 0, minor = 0;
    std::uint16_t length = 0;
    std::uint32_t window = 0;
    std::uint8_t enable = 1;
    std::uint8_t pad[3] = {};
};

template <class Request>
void Send(xcb_connection_t* c, std::uint8_t opcode, Request& request) {
    iovec parts[3] = {};  // XCB takes the first two for itself
    parts[2].iov_base = &request;
    parts[2].iov_len = sizeof request;
    xcb_protocol_request_t protocol = {1, &gShapeExtension, opcode, 1};
    xcb_send_request(c, 0, parts + 2, &protocol);
}

}  // namespace

void SelectShapeInput(xcb_connection_t* c, xcb_window_t w) {
    SelectInputRequest request;
    request.window = w;
    Send(c, kSelectInput, request);
}

void ClearShapes(xcb_connection_t* c, xcb_window_t w) {
    for (const std::uint8_t kind : {kBounding, kInput}) {
        MaskRequest request;
        request.kind = kind;
        request.window = w;
        Send(c, kMask, request);
    }
}

}  // namespace win16::backend::x11
