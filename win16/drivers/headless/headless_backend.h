// The headless backend: a memory framebuffer (tiles, as every backend's), a virtual clock that moves only
// when waits or tests move it, scripted input, a count of presents, and PNG dumps. Tests and --headless run
// on it; nothing sleeps, and nothing grows with the length of a run.
//
// WaitEvent(deadline) returns the next scripted event. With none left it calls the idle hook (set by a test
// or the program entry; it may push events or change state, and returns false for "nothing more"); if there
// is still none, with a deadline it sets the clock to the deadline and returns nullopt, and without one it
// returns Quit, since nothing could ever happen again: Starved() then tells that the run ended so.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "win16/backend/backend.h"

namespace win16::backend {

class HeadlessBackend : public Backend {
public:
    // A screen of `width` x `height` pixels, shown at `scale` on a display of width * scale x height * scale.
    explicit HeadlessBackend(int width = 640, int height = 480, std::uint32_t startClock = 0, int scale = 1);

    // Backend.
    int ScreenWidth() const override { return screenWidth_; }
    int ScreenHeight() const override { return screenHeight_; }
    TiledScreen& Screen() override { return screen_; }
    int Scale() const override { return scale_; }
    Rect PrimaryMonitor() const override { return primaryMonitor_; }
    void Invalidate(const Rect& r) override;
    void Present() override;
    void TopLevelChanged(std::span<const TopLevelWindow> windowsTopFirst) override;
    std::uint32_t Now() override { return static_cast<std::uint32_t>(clock_); }
    std::optional<Event> WaitEvent(std::optional<std::uint32_t> deadline) override;
    std::optional<Event> PollEvent() override;
    void SetCursorVisible(bool visible) override { cursorVisible_ = visible; }
    void GetCursorPos(int& x, int& y) override {
        x = cursorX_;
        y = cursorY_;
    }

    // The virtual clock. Elapsed() counts from the start without wrapping.
    void Advance(std::uint32_t ms) { clock_ += ms; }
    std::uint64_t Elapsed() const { return clock_ - startClock_; }
    // Waits never move the clock past this point (milliseconds of Elapsed()): a wait that would returns Quit,
    // so that a run which never settles ends instead of running on for ever. TimeLimitReached() tells.
    void SetTimeLimit(std::optional<std::uint64_t> elapsedMs) { timeLimit_ = elapsedMs; }
    bool TimeLimitReached() const { return timeLimitReached_; }
    bool Starved() const { return starved_; }

    // Scripted input, delivered in order. The cursor moves when a mouse event is delivered; the helpers
    // place button events where the last scripted mouse event left the cursor.
    void Push(const Event& e);
    void MoveMouse(int x, int y);
    void ButtonDown(MouseButton b = MouseButton::Left);
    void ButtonUp(MouseButton b = MouseButton::Left);
    void Click(int x, int y, MouseButton b = MouseButton::Left);
    void KeyDown(std::uint16_t vk, bool alt = false, bool shift = false, bool ctrl = false);
    void KeyUp(std::uint16_t vk, bool alt = false, bool shift = false, bool ctrl = false);
    // The modifiers down, the key down and up, the modifiers up.
    void PressKey(std::uint16_t vk, bool alt = false, bool shift = false, bool ctrl = false);
    // KeyDown, Text and KeyUp per character, with Shift around capitals and shifted punctuation; "\n", "\t"
    // and "\b" press Return, Tab and Backspace, which type no text (as on the real displays).
    void Type(std::string_view text);
    void RequestClose(std::uint32_t window);
    // The screen takes another size when the event is delivered (Event::ScreenChanged), within the memory
    // screen, which keeps the size it was made with.
    void ResizeScreen(int width, int height);
    void LoseFocus();
    void GainFocus();
    bool HasPendingInput() const { return !script_.empty(); }
    void SetCursorPosition(int x, int y);
    // As a desktop of several monitors would report its primary one (screen coordinates).
    void SetPrimaryMonitor(const Rect& r) { primaryMonitor_ = r; }

    void SetIdleHook(std::function<bool()> hook) { idleHook_ = std::move(hook); }

    // What the platform told this backend.
    bool CursorVisible() const { return cursorVisible_; }
    struct ShownWindow {
        TopLevelWindow window;
        std::string title;
    };
    const std::vector<ShownWindow>& TopLevels() const { return topLevels_; }
    // How many presents there were.
    int PresentCount() const { return presentCount_; }

    std::uint32_t Pixel(int x, int y) const { return screen_.Pixel(x, y); }
    // The whole screen, row after row (a copy: the screen itself is held in tiles, tiled_screen.h).
    std::vector<std::uint32_t> Pixels() const;
    // What the display shows: the screen scaled, row after row, width * scale pixels a row.
    std::vector<std::uint32_t> DisplayPicture() const;
    // The display's picture.
    bool WritePng(const std::string& path) const;

private:
    // A button press or release at the scripted cursor position.
    void PushButton(Event::Kind kind, MouseButton b);
    void Deliver(Event& e);

    int scale_;
    TiledScreen screen_;
    int screenWidth_, screenHeight_;
    std::deque<std::pair<int, int>> screenSizes_;  // of the ScreenChanged events in the script, in order
    Rect primaryMonitor_;
    std::uint64_t startClock_;
    std::uint64_t clock_;
    std::optional<std::uint64_t> timeLimit_;
    bool timeLimitReached_ = false;
    bool starved_ = false;
    std::deque<Event> script_;
    std::function<bool()> idleHook_;
    int cursorX_, cursorY_;
    int scriptX_, scriptY_;
    bool cursorVisible_ = true;
    int presentCount_ = 0;
    std::vector<ShownWindow> topLevels_;
};

}  // namespace win16::backend
