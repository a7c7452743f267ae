// The Shape extension's requests, in its protocol's layout.
#include "win16/drivers/x11/shape.h"

#include <initializer_list>

#include "win16/drivers/x11/raw_request.h"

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

}  // namespace

void SelectShapeInput(xcb_connection_t* c, xcb_window_t w) {
    SelectInputRequest request;
    request.window = w;
    SendRawRequest(c, gShapeExtension, kSelectInput, request, false);
}

void ClearShapes(xcb_connection_t* c, xcb_window_t w) {
    for (const std::uint8_t kind : {kBounding, kInput}) {
        MaskRequest request;
        request.kind = kind;
        request.window = w;
        SendRawRequest(c, gShapeExtension, kMask, request, false);
    }
}

}  // namespace win16::backend::x11
