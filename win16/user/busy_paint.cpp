// While a KERNEL call waits for another process: the display answered and the windows repainted, the input
// kept for later.
#include "win16/backend/backend.h"
#include "win16/user/message_queue.h"
#include "win16/user/painting.h"
#include "win16/user/user_state.h"

namespace win16::user {

namespace {

// A window that does not validate what it paints would otherwise keep the hook here.
constexpr int kMostPaints = 64;

}  // namespace

void PaintWhileBusy() {
    if (!backend::HasCurrent()) return;
    backend::Backend& b = backend::Current();
    // Reading the display's events is what keeps the program answering (pings, exposures); they are handled
    // in their order once the call is over, as typed-ahead input.
    while (std::optional<backend::Event> event = b.PollEvent()) State().lookahead.push_back(*event);
    for (int i = 0; i < kMostPaints; ++i) {
        const HWND h = WindowNeedingPaint(HWND());
        if (!h) break;
        const MSG paint = MakeMessage(h, WM_PAINT, 0, 0);
        DispatchMessage(&paint);
    }
    b.Present();
}

}  // namespace win16::user
