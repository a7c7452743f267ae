// Presenting the X11 backend's screen in its OS windows.
#include "win16/drivers/x11/presenter.h"

#include "win16/backend/scaled_picture.h"

namespace win16::backend::x11 {

Presenter::Presenter(X11Connection& connection, const OsWindows& windows, const TiledScreen& screen,
                     MeasurementReport& report, const DisplayArea& area)
    : connection_(connection),
      windows_(windows),
      screen_(screen),
      report_(report),
      area_(area),
      dirty_(area.ScreenRect()) {}

void Presenter::Present() {
    std::uint32_t bytes = 0;
    sent_ = false;
    for (auto& w : windows_.All()) bytes += PresentWindow(*w, dirty_.Rects());
    dirty_.Clear();
    if (sent_) connection_.Flush();
    report_.Presented(bytes);
}

void Presenter::Redraw(OsWindow& w) {
    w.needsFull = true;
    sent_ = false;
    const std::uint32_t bytes = PresentWindow(w, {});
    if (sent_) connection_.Flush();
    report_.Redrawn(bytes);
}

std::uint32_t Presenter::PresentWindow(OsWindow& w, const std::vector<Rect>& screenRects) {
    if (!w.drawing) return 0;
    // What of the window the server shows, in display pixels.
    const Rect shown = Intersect({w.display.left, w.display.top, w.display.left + w.width, w.display.top + w.height},
                                 area_.DisplayRect());
    std::vector<Rect> sent;
    if (w.needsFull) {
        if (!shown.empty()) sent.push_back(shown);
    } else {
        for (const Rect& r : screenRects) {
            const Rect c = Intersect(ToDisplay(r, area_.scale), shown);
            if (!c.empty()) sent.push_back(c);
        }
    }
    w.needsFull = false;
    sent_ = sent_ || !sent.empty();
    std::uint32_t bytes = 0;
    for (const Rect& r : sent) bytes += w.drawing->Send(screen_, area_.scale, r, w.display.left, w.display.top);
    return bytes;
}

}  // namespace win16::backend::x11
