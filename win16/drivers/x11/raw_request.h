// Requests of an X extension sent through XCB's own request interface, laid out as the extension's protocol
// has them, so that no library of the extension's is mapped for its few requests (Shape, Composite, XFixes).
#pragma once

#include <sys/uio.h>
#include <xcb/xcbext.h>

#include <cstdint>
#include <cstdlib>

namespace win16::backend::x11 {

// Sends `request` (a struct beginning with the extension's opcode, the request's and its length in words, which
// XCB fills) as request `opcode` of `extension`. With `reply`, its sequence number is for WaitReply.
template <class Request>
unsigned int SendRawRequest(xcb_connection_t* c, xcb_extension_t& extension, std::uint8_t opcode, Request& request,
                            bool reply) {
    iovec parts[3] = {};  // XCB takes the first two for itself
    parts[2].iov_base = &request;
    parts[2].iov_len = sizeof request;
    xcb_protocol_request_t protocol = {1, &extension, opcode, static_cast<std::uint8_t>(!reply)};
    return xcb_send_request(c, reply ? XCB_REQUEST_CHECKED : 0, parts + 2, &protocol);
}

// The reply to request `sequence`, to be freed with std::free; null where the server answered with an error.
template <class Reply>
Reply* WaitReply(xcb_connection_t* c, unsigned int sequence) {
    xcb_generic_error_t* error = nullptr;
    void* reply = xcb_wait_for_reply(c, sequence, &error);
    std::free(error);
    return static_cast<Reply*>(reply);
}

}  // namespace win16::backend::x11
