// The pursuit window's hot drawing calls on a 1920x1080 screen: the 34x34 1-bit sprite blitted by
// SRCINVERT through a memory DC (as each tick does), and a 32x32 DrawIcon.
#include <benchmark/benchmark.h>

#include <vector>

#include "tests/win16/gdi/screen_fixture.h"
#include "win16/user/user.h"

using win16::gdi::testing::MemoryScreen;
using win16::gdi::testing::WholeScreenDC;

namespace {

void SpriteXorBlit(benchmark::State& state) {
    MemoryScreen screen(1920, 1080);
    WholeScreenDC dc(screen);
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
        screen.invalidated.clear();
    }
    DeleteObject(sprite);
}
BENCHMARK(SpriteXorBlit);

void IconDraw(benchmark::State& state) {
    MemoryScreen screen(1920, 1080);
    WholeScreenDC dc(screen);
    HICON icon = LoadIcon(HINSTANCE(), IDI_EXCLAMATION);
    int x = 0;
    for (auto _ : state) {
        DrawIcon(dc, x, 300, icon);
        x = (x + 9) % 1900;
        screen.invalidated.clear();
    }
}
BENCHMARK(IconDraw);

}  // namespace
