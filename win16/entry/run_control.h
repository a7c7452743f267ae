// The program entry's hold on a run: the backend the platform sees, wrapped so that the entry can act at
// idle moments (the message loop waiting in the backend, with every dispatch returned) for --ticks and
// --screenshot, and can keep the signals that would uncover the screen away from a full-screen window on the
// real display. Made by main.cpp before WinMain; it observes messages through win16::SetMessageObserver.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "win16/backend/backend.h"
#include "win16/entry/screen_signals.h"
#include "win16/user/user.h"

namespace win16::entry {

struct RunLimits {
    std::optional<unsigned> ticks;  // end after this many WM_TIMERs dispatched to top-level windows
    std::string screenshot;  // PNG of the screen just before the end, or once the first dialog is up
};

class RunControl final : public backend::Backend {
public:
    // realDisplay: the backend shows a real screen, which the signals of ScreenSignals must not uncover.
    RunControl(std::unique_ptr<backend::Backend> inner, RunLimits limits, bool realDisplay);
    ~RunControl() override;

    // Writes the screenshot now unless it was taken already (a run that ended before its limit).
    void FinishScreenshot() { TakeScreenshot(); }
    // True when a screenshot was asked for and could not be written (the entry then exits non-zero).
    bool ScreenshotFailed() const { return screenshotFailed_; }

    int ScreenWidth() const override { return inner_->ScreenWidth(); }
    int ScreenHeight() const override { return inner_->ScreenHeight(); }
    backend::TiledScreen& Screen() override { return inner_->Screen(); }
    int Scale() const override { return inner_->Scale(); }
    backend::Rect PrimaryMonitor() const override { return inner_->PrimaryMonitor(); }
    void Invalidate(const backend::Rect& r) override { inner_->Invalidate(r); }
    void Present() override { inner_->Present(); }
    void TopLevelChanged(std::span<const backend::TopLevelWindow> windowsTopFirst) override;
    std::uint32_t Now() override { return inner_->Now(); }
    std::optional<backend::Event> WaitEvent(std::optional<std::uint32_t> deadline) override;
    std::optional<backend::Event> PollEvent() override;
    void SetCursorVisible(bool visible) override { inner_->SetCursorVisible(visible); }
    void GetCursorPos(int& x, int& y) override { inner_->GetCursorPos(x, y); }
    backend::ReachedDisplay Reached() const override { return inner_->Reached(); }

    backend::Backend& Inner() { return *inner_; }

private:
    void OnMessage(const MSG& msg, bool sent);
    void TakeScreenshot();

    std::unique_ptr<backend::Backend> inner_;
    RunLimits limits_;
    bool realDisplay_;
    ScreenSignals screenSignals_;
    unsigned ticksSeen_ = 0;
    HWND endingWindow_;  // the N-th tick's window, destroyed at the next idle moment
    bool ending_ = false;
    bool anyVisible_ = false;
    bool shotTaken_ = false;
    bool screenshotFailed_ = false;
    int escapeStage_ = 0;  // 1: the Esc press is injected, 2: its release
};

}  // namespace win16::entry
