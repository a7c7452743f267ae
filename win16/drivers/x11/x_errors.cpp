// Sorting the X errors of the X11 backend.
#include "win16/drivers/x11/x_errors.h"

#include <algorithm>
#include <cstdio>

namespace win16::backend::x11 {

namespace {

// The core protocol's error codes, as the protocol names them.
constexpr const char* kNames[] = {"",          "BadRequest", "BadValue",         "BadWindow", "BadPixmap",
                                  "BadAtom",   "BadCursor",  "BadFont",          "BadMatch",  "BadDrawable",
                                  "BadAccess", "BadAlloc",   "BadColor",         "BadGC",     "BadIDChoice",
                                  "BadName",   "BadLength",  "BadImplementation"};
constexpr std::uint8_t kBadWindow = 3, kBadDrawable = 9;

}  // namespace

void XErrors::Watch(xcb_window_t w) {
    if (std::find(watched_.begin(), watched_.end(), w) == watched_.end()) watched_.push_back(w);
}

void XErrors::Unwatch(xcb_window_t w) { std::erase(watched_, w); }

void XErrors::Own(unsigned int first, unsigned int last) {
    own_[nextOwn_] = {first, last - first + 1};
    nextOwn_ = (nextOwn_ + 1) % std::size(own_);
}

xcb_window_t XErrors::Take(const xcb_generic_error_t& error) {
    const unsigned int sequence = error.full_sequence;
    // The last batches of the hold's requests; an error comes at the latest with the next reply, long before its
    // batch is overwritten.
    for (const Range& r : own_)
        if (sequence - r.first < r.count) return XCB_NONE;  // wrap-safe
    if ((error.error_code == kBadWindow || error.error_code == kBadDrawable) &&
        std::find(watched_.begin(), watched_.end(), error.resource_id) != watched_.end()) {
        return error.resource_id;
    }
    std::fprintf(stderr, "larko: %s\n", Describe(error).c_str());
    return XCB_NONE;
}

std::string XErrors::Describe(const xcb_generic_error_t& error) {
    const char* name = error.error_code < std::size(kNames) ? kNames[error.error_code] : "an extension's error";
    char text[160];
    std::snprintf(text, sizeof text, "the X server refused a request (%s, request %d.%d); going on", name,
                  error.major_code, error.minor_code);
    return text;
}

}  // namespace win16::backend::x11
