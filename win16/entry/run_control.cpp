// Idle-moment actions of the program entry: the end after --ticks, the screenshot, the Esc that ends
// configuration mode after its screenshot; and the signals held while a full-screen window shows.
#include "win16/entry/run_control.h"

#include <cstdio>

#include "win16/drivers/headless/display_png.h"
#include "win16/user/user.h"

namespace win16::entry {

RunControl::RunControl(std::unique_ptr<backend::Backend> inner, RunLimits limits, bool realDisplay)
    : inner_(std::move(inner)), limits_(std::move(limits)), realDisplay_(realDisplay) {
    if (limits_.ticks) SetMessageObserver([this](const MSG& msg, bool sent) { OnMessage(msg, sent); });
}

RunControl::~RunControl() {
    if (limits_.ticks) SetMessageObserver({});
}

void RunControl::OnMessage(const MSG& msg, bool sent) {
    if (sent || msg.message != WM_TIMER || ending_) return;
    if (GetWindowLong(msg.hwnd, GWL_STYLE) & static_cast<LONG>(WS_CHILD)) return;
    if (++ticksSeen_ < *limits_.ticks) return;
    // Destroyed once this dispatch has returned, so that the window's tick and then its teardown run whole.
    ending_ = true;
    endingWindow_ = msg.hwnd;
}

void RunControl::TopLevelChanged(std::span<const backend::TopLevelWindow> windowsTopFirst) {
    anyVisible_ = false;
    bool fullScreenShown = false;
    for (const backend::TopLevelWindow& w : windowsTopFirst) {
        anyVisible_ = anyVisible_ || w.visible;
        fullScreenShown = fullScreenShown || (w.visible && w.fullScreen);
    }
    // Held before the window reaches the display, so that no moment shows it unguarded.
    if (realDisplay_) screenSignals_.Hold(fullScreenShown);
    inner_->TopLevelChanged(windowsTopFirst);
}

void RunControl::TakeScreenshot() {
    if (limits_.screenshot.empty() || shotTaken_) return;
    shotTaken_ = true;
    const backend::TiledScreen& s = inner_->Screen();
    if (!backend::WriteDisplayPng(limits_.screenshot, s, inner_->Scale())) {
        std::fprintf(stderr, "larko: cannot write the screenshot %s\n", limits_.screenshot.c_str());
        screenshotFailed_ = true;
    }
}

std::optional<backend::Event> RunControl::WaitEvent(std::optional<std::uint32_t> deadline) {
    if (ending_ && IsWindow(endingWindow_)) {
        TakeScreenshot();
        const HWND hwnd = endingWindow_;
        endingWindow_ = HWND();
        DestroyWindow(hwnd);
        return std::nullopt;  // back to the message loop, which now finds what the teardown posted
    }
    // Configuration mode: no ticks to wait for; the first dialog on screen is the picture, and Esc ends it
    // through the real input path.
    if (!limits_.ticks && !limits_.screenshot.empty() && (anyVisible_ || escapeStage_ > 0) && escapeStage_ < 2) {
        TakeScreenshot();
        backend::Event esc;
        esc.kind = escapeStage_ == 0 ? backend::Event::Kind::KeyDown : backend::Event::Kind::KeyUp;
        esc.vk = VK_ESCAPE;
        inner_->GetCursorPos(esc.x, esc.y);
        ++escapeStage_;
        return esc;
    }
    std::optional<backend::Event> ev = inner_->WaitEvent(deadline);
    // A run that ends from below (a signal, a headless run with nothing left to happen) still leaves its
    // picture.
    if (ev && ev->kind == backend::Event::Kind::Quit) TakeScreenshot();
    return ev;
}

std::optional<backend::Event> RunControl::PollEvent() {
    std::optional<backend::Event> ev = inner_->PollEvent();
    if (ev && ev->kind == backend::Event::Kind::Quit) TakeScreenshot();
    return ev;
}

}  // namespace win16::entry
