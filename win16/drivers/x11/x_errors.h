// The X errors of the X11 backend. XCB hands the errors of requests sent without a check to the event queue;
// none ends the program by itself. Which ones say something: a window of ours or the window drawn on in the
// display mode for saver daemons has gone (BadWindow or BadDrawable naming it); the requests of a held screen
// race with other clients (the focus given to a window just unmapped) and are taken quietly; any other is
// reported in one line, and the program goes on.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <string>
#include <vector>

namespace win16::backend::x11 {

class XErrors {
public:
    // Errors about window `w` say that it has gone.
    void Watch(xcb_window_t w);
    void Unwatch(xcb_window_t w);
    // Requests from `first` to `last` (sequence numbers of their cookies) are the hold's own.
    void Own(unsigned int first, unsigned int last);

    // An error from the event queue. Returns the window it says has gone, or XCB_NONE.
    xcb_window_t Take(const xcb_generic_error_t& error);

    // One line, without "larko: ", for an error that nobody expected.
    static std::string Describe(const xcb_generic_error_t& error);

private:
    struct Range {
        unsigned int first = 0, count = 0;  // count 0: none
    };
    std::vector<xcb_window_t> watched_;
    Range own_[16];
    std::size_t nextOwn_ = 0;
};

}  // namespace win16::backend::x11
