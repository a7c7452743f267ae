// The X error handler of a held screen (screen_hold.h): which X errors are the hold's to take quietly, and
// which go on to the handler that was there before. Internal to the screen hold; Xlib's macros come with it.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <algorithm>
#include <array>
#include <span>
#include <vector>

namespace win16::backend {

// X errors are fatal under Xlib's default handler, and SDL's handler passes them on to it. Three kinds must not
// end the program: the hold's own requests, which race with other clients (the focus given to a window that
// was just unmapped), SDL's requests on a held window that another client destroyed, which the hold ends
// quietly itself, and the wake-up that SDL sends a window of ours over a second connection while it waits for
// events, which can reach the window just after it was destroyed as the saver ended. The rest goes to the
// handler that was there before.
class XErrorFilter {
public:
    static XErrorFilter& Get() {
        static XErrorFilter filter;
        return filter;
    }

    // Before SDL's video starts, which hands the errors it does not take to the handler that it finds, and puts
    // that one back as it closes its connections, when the last errors arrive.
    void InstallFirst() {
        previous_ = XSetErrorHandler(&OnError);
        first_ = true;
    }
    // Where SDL's video started first, over SDL's handler (which would end the program).
    void Install() {
        if (first_) return;
        const XErrorHandler before = XSetErrorHandler(&OnError);
        if (before != &OnError) previous_ = before;
    }
    void SetWindows(std::span<const unsigned long> windows) {
        windows_.assign(windows.begin(), windows.end());
        for (unsigned long w : windows)
            if (std::find(former_.begin(), former_.end(), w) == former_.end()) former_.push_back(w);
        windowGone_ = false;
    }
    bool WindowGone() const { return windowGone_; }

    // Marks the requests made during its life as the hold's own; open-ended until it ends, since the error of a
    // request that waits for its reply comes before the reply.
    class OwnRequests {
    public:
        explicit OwnRequests(Display* display) : display_(display) {
            XErrorFilter& f = Get();
            slot_ = f.nextOwn_;
            f.nextOwn_ = (f.nextOwn_ + 1) % f.own_.size();
            f.own_[slot_] = {NextRequest(display), ~0UL};
        }
        ~OwnRequests() { Get().own_[slot_].last = NextRequest(display_) - 1; }
        OwnRequests(const OwnRequests&) = delete;
        OwnRequests& operator=(const OwnRequests&) = delete;

    private:
        Display* display_;
        std::size_t slot_ = 0;
    };

private:
    struct Serials {
        unsigned long first = 1, last = 0;
    };

    static int OnError(Display* display, XErrorEvent* error) {
        XErrorFilter& f = Get();
        for (const Serials& s : f.own_)
            if (error->serial >= s.first && error->serial <= s.last) return 0;
        if ((error->error_code == BadWindow || error->error_code == BadDrawable) &&
            std::find(f.windows_.begin(), f.windows_.end(), error->resourceid) != f.windows_.end()) {
            f.windowGone_ = true;
            return 0;
        }
        if (error->error_code == BadWindow && error->request_code == X_SendEvent &&
            std::find(f.former_.begin(), f.former_.end(), error->resourceid) != f.former_.end()) {
            return 0;
        }
        return f.previous_ ? f.previous_(display, error) : 0;
    }

    XErrorHandler previous_ = nullptr;
    bool first_ = false;
    std::vector<unsigned long> windows_;
    std::vector<unsigned long> former_;  // every window ever held: one a monitor, made again as monitors change
    // The last batches of the hold's requests; an error arrives at the latest with the next reply, long before
    // a batch is overwritten.
    std::array<Serials, 16> own_{};
    std::size_t nextOwn_ = 0;
    bool windowGone_ = false;
};

}  // namespace win16::backend
