// The headless backend: memory screen, virtual clock, scripted input.
#include "win16/drivers/headless/headless_backend.h"

#include <algorithm>
#include <tuple>

#include "win16/backend/scaled_picture.h"
#include "win16/backend/virtual_keys.h"
#include "win16/drivers/headless/display_png.h"

namespace win16::backend {

namespace {

struct KeyOf {
    std::uint16_t vk = 0;
    bool shift = false;
};

// US keyboard layout for the characters a script types.
KeyOf KeyForCharacter(unsigned char c) {
    if (c >= 'a' && c <= 'z') return {static_cast<std::uint16_t>(c - 'a' + 'A'), false};
    if (c >= 'A' && c <= 'Z') return {c, true};
    if (c >= '0' && c <= '9') return {c, false};
    static constexpr struct {
        char ch;
        std::uint16_t vk;
        bool shift;
    } table[] = {
        {' ', VK_SPACE, false},     {'\n', VK_RETURN, false},   {'\r', VK_RETURN, false},  {'\t', VK_TAB, false},
        {'\b', VK_BACK, false},     {'-', VK_OEM_MINUS, false}, {'_', VK_OEM_MINUS, true}, {'=', VK_OEM_PLUS, false},
        {'+', VK_OEM_PLUS, true},   {',', VK_OEM_COMMA, false}, {'<', VK_OEM_COMMA, true}, {'.', VK_OEM_PERIOD, false},
        {'>', VK_OEM_PERIOD, true}, {'/', VK_OEM_2, false},     {'?', VK_OEM_2, true},     {';', VK_OEM_1, false},
        {':', VK_OEM_1, true},      {'\'', VK_OEM_7, false},    {'"', VK_OEM_7, true},     {'[', VK_OEM_4, false},
        {'{', VK_OEM_4, true},      {']', VK_OEM_6, false},     {'}', VK_OEM_6, true},     {'\\', VK_OEM_5, false},
        {'|', VK_OEM_5, true},      {'`', VK_OEM_3, false},     {'~', VK_OEM_3, true},     {'!', '1', true},
        {'@', '2', true},           {'#', '3', true},           {'$', '4', true},          {'%', '5', true},
        {'^', '6', true},           {'&', '7', true},           {'*', '8', true},          {'(', '9', true},
        {')', '0', true},
    };
    for (const auto& k : table)
        if (static_cast<unsigned char>(k.ch) == c) return {k.vk, k.shift};
    return {0, false};  // characters without a key of their own arrive as text alone
}

}  // namespace

HeadlessBackend::HeadlessBackend(int width, int height, std::uint32_t startClock, int scale)
    : scale_(scale),
      screen_(width, height),
      screenWidth_(width),
      screenHeight_(height),
      primaryMonitor_{0, 0, width, height},
      startClock_(startClock),
      clock_(startClock),
      cursorX_(width / 2),
      cursorY_(height / 2),
      scriptX_(width / 2),
      scriptY_(height / 2) {}

// The memory screen is the picture itself: nothing to copy anywhere, so changed rectangles are not kept.
void HeadlessBackend::Invalidate(const Rect&) {}

void HeadlessBackend::Present() { ++presentCount_; }

void HeadlessBackend::TopLevelChanged(std::span<const TopLevelWindow> windowsTopFirst) {
    topLevels_.clear();
    for (const TopLevelWindow& w : windowsTopFirst) {
        ShownWindow shown{w, w.title != nullptr ? w.title : ""};
        shown.window.title = nullptr;  // the caller's text does not outlive the call
        topLevels_.push_back(std::move(shown));
    }
}

void HeadlessBackend::Deliver(Event& e) {
    if (e.kind == Event::Kind::MouseMove || e.kind == Event::Kind::MouseDown || e.kind == Event::Kind::MouseUp) {
        cursorX_ = e.x;
        cursorY_ = e.y;
    }
    if (e.kind == Event::Kind::ScreenChanged && !screenSizes_.empty()) {
        e.x = screenWidth_;
        e.y = screenHeight_;
        std::tie(screenWidth_, screenHeight_) = screenSizes_.front();
        screenSizes_.pop_front();
    }
}

std::optional<Event> HeadlessBackend::PollEvent() {
    if (script_.empty()) return std::nullopt;
    Event e = script_.front();
    script_.pop_front();
    Deliver(e);
    return e;
}

std::optional<Event> HeadlessBackend::WaitEvent(std::optional<std::uint32_t> deadline) {
    while (script_.empty() && idleHook_ && idleHook_()) {}
    if (!script_.empty()) return PollEvent();
    if (!deadline) {
        starved_ = true;
        Event quit;
        quit.kind = Event::Kind::Quit;
        return quit;
    }
    const auto ahead = static_cast<std::int32_t>(*deadline - static_cast<std::uint32_t>(clock_));
    const std::uint64_t target = clock_ + static_cast<std::uint64_t>(ahead > 0 ? ahead : 0);
    if (timeLimit_ && target - startClock_ > *timeLimit_) {
        clock_ = startClock_ + *timeLimit_;
        timeLimitReached_ = true;
        Event quit;
        quit.kind = Event::Kind::Quit;
        return quit;
    }
    clock_ = target;
    return std::nullopt;
}

void HeadlessBackend::Push(const Event& e) { script_.push_back(e); }

void HeadlessBackend::SetCursorPosition(int x, int y) {
    cursorX_ = scriptX_ = x;
    cursorY_ = scriptY_ = y;
}

void HeadlessBackend::MoveMouse(int x, int y) {
    scriptX_ = x;
    scriptY_ = y;
    Push({.kind = Event::Kind::MouseMove, .x = x, .y = y});
}

void HeadlessBackend::ButtonDown(MouseButton b) { PushButton(Event::Kind::MouseDown, b); }

void HeadlessBackend::ButtonUp(MouseButton b) { PushButton(Event::Kind::MouseUp, b); }

void HeadlessBackend::PushButton(Event::Kind kind, MouseButton b) {
    Push({.kind = kind, .x = scriptX_, .y = scriptY_, .button = b});
}

void HeadlessBackend::Click(int x, int y, MouseButton b) {
    MoveMouse(x, y);
    ButtonDown(b);
    ButtonUp(b);
}

namespace {

Event KeyEvent(Event::Kind kind, std::uint16_t vk, bool alt, bool shift, bool ctrl) {
    return {.kind = kind, .vk = vk, .shift = shift, .ctrl = ctrl, .alt = alt};
}

}  // namespace

void HeadlessBackend::KeyDown(std::uint16_t vk, bool alt, bool shift, bool ctrl) {
    Push(KeyEvent(Event::Kind::KeyDown, vk, alt, shift, ctrl));
}

void HeadlessBackend::KeyUp(std::uint16_t vk, bool alt, bool shift, bool ctrl) {
    Push(KeyEvent(Event::Kind::KeyUp, vk, alt, shift, ctrl));
}

void HeadlessBackend::PressKey(std::uint16_t vk, bool alt, bool shift, bool ctrl) {
    if (ctrl) KeyDown(VK_CONTROL, false, false, true);
    if (shift) KeyDown(VK_SHIFT, false, true, ctrl);
    if (alt) KeyDown(VK_MENU, true, shift, ctrl);
    KeyDown(vk, alt, shift, ctrl);
    KeyUp(vk, alt, shift, ctrl);
    if (alt) KeyUp(VK_MENU, false, shift, ctrl);
    if (shift) KeyUp(VK_SHIFT, false, false, ctrl);
    if (ctrl) KeyUp(VK_CONTROL);
}

void HeadlessBackend::Type(std::string_view text) {
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        const KeyOf key = KeyForCharacter(c);
        if (key.shift) KeyDown(VK_SHIFT, false, true);
        if (key.vk != 0) KeyDown(key.vk, false, key.shift);
        // As on the real display, keys such as Return, Tab and Backspace type no text.
        if (c >= 0x20) Push({.kind = Event::Kind::Text, .ch = c});
        if (key.vk != 0) KeyUp(key.vk, false, key.shift);
        if (key.shift) KeyUp(VK_SHIFT);
    }
}

void HeadlessBackend::RequestClose(std::uint32_t window) {
    Push({.kind = Event::Kind::CloseRequest, .window = window});
}

void HeadlessBackend::ResizeScreen(int width, int height) {
    screenSizes_.emplace_back(std::clamp(width, 1, screen_.Width()), std::clamp(height, 1, screen_.Height()));
    Push({.kind = Event::Kind::ScreenChanged});
}

void HeadlessBackend::LoseFocus() { Push({.kind = Event::Kind::FocusLost}); }

void HeadlessBackend::GainFocus() { Push({.kind = Event::Kind::FocusGained}); }

std::vector<std::uint32_t> HeadlessBackend::Pixels() const {
    const int width = screen_.Width(), height = screen_.Height();
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) screen_.ReadRow(y, 0, width, pixels.data() + static_cast<std::size_t>(y) * width);
    return pixels;
}

std::vector<std::uint32_t> HeadlessBackend::DisplayPicture() const {
    return ScaledPicture(screen_, scale_, screen_.Width() * scale_, screen_.Height() * scale_);
}

bool HeadlessBackend::WritePng(const std::string& path) const { return WriteDisplayPng(path, screen_, scale_); }

}  // namespace win16::backend
