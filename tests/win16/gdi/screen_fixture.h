// A memory screen for GDI's pixel tests: a Backend over a vector of pixels that records every rectangle
// GDI reports as changed.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "win16/backend/backend.h"
#include "win16/gdi/gdi.h"

namespace win16::gdi::testing {

// Creating one makes it the current backend, so GDI calls that follow draw into its pixels. Time
// stands at 0 and no events arrive, which keeps tests repeatable. `invalidated` gathers the
// reported rectangles until a test clears it.
class MemoryScreen : public backend::Backend {
public:
    MemoryScreen(int width, int height) : pixels_(static_cast<std::size_t>(width) * height) {
        // The surface points straight into the vector and its pitch equals the width, so pixels_
        // must not be reallocated while the screen lives.
        surface_ = {pixels_.data(), width, height, width};
        backend::SetCurrent(this);
        // Remembers the enclosing screen, or null for the outermost one, for the destructor to
        // restore. This works only if screens are destroyed in reverse order of creation, as
        // scoped variables are.
        previous_ = Innermost();
        Innermost() = this;
    }
    // Screens nest: the one made before becomes current again.
    ~MemoryScreen() override {
        Innermost() = previous_;
        backend::SetCurrent(previous_);
    }

    int ScreenWidth() const override { return surface_.width; }
    int ScreenHeight() const override { return surface_.height; }
    backend::Surface& Screen() override { return surface_; }
    int Scale() const override { return 1; }
    backend::Rect PrimaryMonitor() const override { return {0, 0, surface_.width, surface_.height}; }
    // Each report is kept in order and unmerged, so a test can also check how many there were.
    void Invalidate(const backend::Rect& r) override { invalidated.push_back(r); }
    void Present() override {}
    void TopLevelChanged(std::span<const backend::TopLevelWindow>) override {}
    std::uint32_t Now() override { return 0; }
    std::optional<backend::Event> WaitEvent(std::optional<std::uint32_t>) override { return std::nullopt; }
    std::optional<backend::Event> PollEvent() override { return std::nullopt; }
    void SetCursorVisible(bool) override {}
    void GetCursorPos(int& x, int& y) override { x = y = 0; }

    // The coordinates must lie on the screen. Returning a reference lets a test write a pixel
    // without going through GDI.
    std::uint32_t& At(int x, int y) { return pixels_[static_cast<std::size_t>(y) * surface_.width + x]; }
    std::vector<std::uint32_t>& Pixels() { return pixels_; }
    void Fill(std::uint32_t pixel) { std::fill(pixels_.begin(), pixels_.end(), pixel); }
    void FillRandom(unsigned seed) {
        // The same seed yields the same picture everywhere, since the standard fixes this
        // generator's sequence. The mask keeps the top byte 0.
        std::mt19937 random(seed);
        for (auto& p : pixels_) p = random() & 0xFFFFFF;
    }

    std::vector<backend::Rect> invalidated;

private:
    // Returns a reference to the one shared pointer, so the constructor and destructor can assign
    // through it.
    static MemoryScreen*& Innermost() {
        static MemoryScreen* innermost = nullptr;
        return innermost;
    }

    MemoryScreen* previous_ = nullptr;
    std::vector<std::uint32_t> pixels_;
    backend::Surface surface_;
};

// A screen DC over the whole screen, released at the end of the scope.
class WholeScreenDC {
public:
    explicit WholeScreenDC(const MemoryScreen& screen, POINT origin = {}) {
        // RECT holds 16-bit coordinates, hence the casts: a test screen must stay below 32768
        // pixels each way.
        RECT all{0, 0, static_cast<SHORT>(screen.ScreenWidth()), static_cast<SHORT>(screen.ScreenHeight())};
        hdc_ = CreateScreenDC(origin, std::span<const RECT>(&all, 1));
    }
    // Declare the DC after its screen, so that it is released while that screen still exists.
    ~WholeScreenDC() { ReleaseScreenDC(hdc_); }
    // Not copyable, because two owners would release the same DC twice.
    WholeScreenDC(const WholeScreenDC&) = delete;
    WholeScreenDC& operator=(const WholeScreenDC&) = delete;
    operator HDC() const { return hdc_; }

private:
    HDC hdc_;
};

}  // namespace win16::gdi::testing
