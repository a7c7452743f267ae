// A memory screen for GDI's pixel tests: a Backend over a tiled surface of its own that records every
// rectangle GDI reports as changed.
#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "win16/backend/backend.h"
#include "win16/gdi/gdi.h"

namespace win16::gdi::testing {

// Stands in for the display while it lives: the constructor makes it the current backend, GDI
// draws into its surface and reports changes through Invalidate, and the destructor hands over to
// the screen made before it. Screens must therefore be destroyed in the reverse order of their
// making, or a dead one would become current again. The tests read and write pixels directly on
// the surface, which adds nothing to `invalidated`.
class MemoryScreen : public backend::Backend {
public:
    MemoryScreen(int width, int height) : surface_(width, height) {
        backend::SetCurrent(this);
        previous_ = Innermost();
        Innermost() = this;
    }
    // Screens nest: the one made before becomes current again.
    ~MemoryScreen() override {
        // For the outermost screen this is null, which leaves no current backend.
        Innermost() = previous_;
        backend::SetCurrent(previous_);
    }

    int ScreenWidth() const override { return surface_.Width(); }
    int ScreenHeight() const override { return surface_.Height(); }
    backend::TiledScreen& Screen() override { return surface_; }
    int Scale() const override { return 1; }
    backend::Rect PrimaryMonitor() const override { return {0, 0, surface_.Width(), surface_.Height()}; }
    // Kept in order and unmerged, so that a test can compare the whole list.
    void Invalidate(const backend::Rect& r) override { invalidated.push_back(r); }
    void Present() override {}
    void TopLevelChanged(std::span<const backend::TopLevelWindow>) override {}
    std::uint32_t Now() override { return 0; }
    // Returns at once whatever the timeout, as there are no events here to wait for.
    std::optional<backend::Event> WaitEvent(std::optional<std::uint32_t>) override { return std::nullopt; }
    std::optional<backend::Event> PollEvent() override { return std::nullopt; }
    void SetCursorVisible(bool) override {}
    void GetCursorPos(int& x, int& y) override { x = y = 0; }

    std::uint32_t At(int x, int y) const { return surface_.Pixel(x, y); }
    void Set(int x, int y, std::uint32_t pixel) { surface_.SetPixel(x, y, pixel); }
    // Row after row.
    std::vector<std::uint32_t> Pixels() const {
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(surface_.Width()) * surface_.Height());
        for (int y = 0; y < surface_.Height(); ++y)
            surface_.ReadRow(y, 0, surface_.Width(), pixels.data() + static_cast<std::size_t>(y) * surface_.Width());
        return pixels;
    }
    void Fill(std::uint32_t pixel) {
        ForEachPixel([&](std::uint32_t& p) { p = pixel; });
    }
    // The same seed gives the same picture on each run. The mask keeps the unused top byte 0.
    void FillRandom(unsigned seed) {
        std::mt19937 random(seed);
        ForEachPixel([&](std::uint32_t& p) { p = random() & 0xFFFFFF; });
    }

    std::vector<backend::Rect> invalidated;

private:
    // Returns a reference, so that the constructor and destructor can assign through it.
    static MemoryScreen*& Innermost() {
        static MemoryScreen* innermost = nullptr;
        return innermost;
    }

    // Visits the screen's pixels row after row, tile by tile.
    template <class Visit>
    void ForEachPixel(Visit&& visit) {
        constexpr int kSide = backend::TiledScreen::kTileSide;
        for (int y = 0; y < surface_.Height(); ++y) {
            for (int tx = 0; tx < surface_.Columns(); ++tx) {
                // A tile is opened for one row of its pixels at a time and closed before the next
                // tile is opened.
                std::uint32_t* tile = surface_.OpenTile(tx, y / kSide);
                // The last column of tiles may reach past the right edge, so the screen's width
                // ends the run.
                for (int x = tx * kSide; x < std::min(surface_.Width(), (tx + 1) * kSide); ++x)
                    visit(tile[(y % kSide) * kSide + x % kSide]);
                surface_.CloseTile(tx, y / kSide);
            }
        }
    }

    MemoryScreen* previous_ = nullptr;
    backend::TiledScreen surface_;
};

// A screen DC over the whole screen, released at the end of the scope.
class WholeScreenDC {
public:
    explicit WholeScreenDC(const MemoryScreen& screen, POINT origin = {}) {
        // The sides of a Win16 RECT are 16-bit, so a screen must stay below 32768 pixels each way.
        RECT all{0, 0, static_cast<SHORT>(screen.ScreenWidth()), static_cast<SHORT>(screen.ScreenHeight())};
        hdc_ = CreateScreenDC(origin, std::span<const RECT>(&all, 1));
    }
    // Declared after its MemoryScreen, this object is destroyed first, while that screen is still
    // current.
    ~WholeScreenDC() { ReleaseScreenDC(hdc_); }
    // A copy would release the same DC a second time.
    WholeScreenDC(const WholeScreenDC&) = delete;
    WholeScreenDC& operator=(const WholeScreenDC&) = delete;
    operator HDC() const { return hdc_; }

private:
    HDC hdc_;
};

}  // namespace win16::gdi::testing
