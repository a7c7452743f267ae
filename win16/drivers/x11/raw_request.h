// Requests of an X extension sent through XCB's own request interface, laid out as the extension's protocol
// has them, so that no library of the extension's is mapped for its few requests (Shape, Composite, XFixes).
#pragma once

#include <sys/uio.h>
#include <xcb/xcbext.h>

#include <cstdint>
#include <cstdlib>
#include <optional>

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

struct ExtensionVersion {
    std::uint32_t major, minor;
};

// The version of `extension` that the server speaks, having told it the client's, for the extensions whose
// QueryVersion (request 0) takes and answers two 32-bit numbers (Composite, XFixes); nullopt where the server
// lacks the extension or refuses.
inline std::optional<ExtensionVersion> QueryExtensionVersion(xcb_connection_t* c, xcb_extension_t& extension,
                                                             std::uint32_t clientMajor, std::uint32_t clientMinor) {
    const xcb_query_extension_reply_t* present = xcb_get_extension_data(c, &extension);
    if (!present || !present->present) return std::nullopt;
    struct Request {
        std::uint8_t major = 0, minor = 0;
        std::uint16_t length = 0;
        std::uint32_t clientMajor, clientMinor;
    } request{.clientMajor = clientMajor, .clientMinor = clientMinor};
    struct Reply {
        std::uint8_t type, pad;
        std::uint16_t sequence;
        std::uint32_t length;
        std::uint32_t major, minor;
    };
    constexpr std::uint8_t kQueryVersion = 0;
    Reply* reply = WaitReply<Reply>(c, SendRawRequest(c, extension, kQueryVersion, request, true));
    if (!reply) return std::nullopt;
    const ExtensionVersion version{reply->major, reply->minor};
    std::free(reply);
    return version;
}

}  // namespace win16::backend::x11
