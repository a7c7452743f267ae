// The pursuit window's hot drawing calls on a 1920x1080 screen: the 34x34 1-bit sprite blitted by
// SRCINVERT through a memory DC (as each tick does), and a 32x32 DrawIcon; and the memory that icons left on
// the screen hold (as the caught mice do), in the screen's tiles.
#include <benchmark/benchmark.h>

#include <vector>

#include "win16/drivers/headless/headless_backend.h"
#include "win16/gdi/gdi.h"
#include "win16/user/user.h"

namespace {

// The headless backend's 1920 x 1080 memory screen as the current backend, with a DC over all of it, as the
// saver holds one for its whole run.
class Screen {
public:
    Screen() : backend_(1920, 1080) {
        win16::backend::SetCurrent(&backend_);
        const RECT all{0, 0, 1920, 1080};
        dc_ = win16::gdi::CreateScreenDC(POINT{}, std::span<const RECT>(&all, 1));
    }
    ~Screen() {
        win16::gdi::ReleaseScreenDC(dc_);
        win16::backend::SetCurrent(nullptr);
    }
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    HDC dc() const { return dc_; }
    const win16::backend::TiledScreen& Pixels() { return backend_.Screen(); }
    void Settle() { backend_.Screen().Settle(); }
    // What the message loop does once a tick has drawn.
    void Present() { backend_.Present(); }

private:
    win16::backend::HeadlessBackend backend_;
    HDC dc_;
};

void SpriteXorBlit(benchmark::State& state) {
    Screen screen;
    const HDC dc = screen.dc();
    std::vector<std::uint8_t> bits(6 * 34, 0x5A);
    HBITMAP sprite = CreateBitmap(34, 34, 1, 1, bits.data());
    int x = 0;
    for (auto _ : state) {
        HDC mem = CreateCompatibleDC(dc);
        HGDIOBJ previous = SelectObject(mem, sprite);
        BITMAP bm;
        GetObject(sprite, 14, &bm);
        BitBlt(dc, x, 500, bm.bmWidth, bm.bmHeight, mem, 0, 0, SRCINVERT);
        SelectObject(mem, previous);
        DeleteDC(mem);
        x = (x + 9) % 1900;
        screen.Present();
    }
    DeleteObject(sprite);
}
BENCHMARK(SpriteXorBlit);

void IconDraw(benchmark::State& state) {
    Screen screen;
    const HDC dc = screen.dc();
    HICON icon = LoadIcon(HINSTANCE(), IDI_EXCLAMATION);
    int x = 0;
    for (auto _ : state) {
        DrawIcon(dc, x, 300, icon);
        x = (x + 9) % 1900;
        screen.Present();
    }
}
BENCHMARK(IconDraw);

// Icons left where they fell, 100 of them at places that do not meet, anywhere within the tiles: the bytes
// that the screen's tiles hold for each (bytes_per_icon).
void IconsLeftOnTheScreen(benchmark::State& state) {
    constexpr int kIcons = 100;
    double bytesPerIcon = 0;
    for (auto _ : state) {
        Screen screen;
        HICON icon = LoadIcon(HINSTANCE(), IDI_EXCLAMATION);
        unsigned seed = 7;
        for (int i = 0; i < kIcons; ++i) {
            seed = seed * 1103515245u + 12345u;
            // A cell of 96 x 96 pixels each (20 x 10 of them), the icon at any place within it.
            const int x = (i % 20) * 96 + static_cast<int>(seed >> 16) % 64;
            const int y = (i / 20) * 96 + static_cast<int>(seed >> 8) % 64;
            DrawIcon(screen.dc(), x, y, icon);
        }
        // As the screen holds them once the cat has moved on.
        screen.Settle();
        bytesPerIcon = static_cast<double>(screen.Pixels().BytesHeld()) / kIcons;
    }
    state.counters["bytes_per_icon"] = bytesPerIcon;
}
BENCHMARK(IconsLeftOnTheScreen);

}  // namespace
