// A saver-shaped load on the X11 backend alone: a black full-screen window over which a 34 x 34 sprite is
// XOR-erased and XOR-drawn one step further each tick, ending on any input as a saver does. It gives the
// display figures of the backend without the rest of the platform.
// Usage: display_sprite_probe [/s] [DELAY_MS]   (/s is taken as a saver's argument and changes nothing)
#include <cstdio>
#include <cstdlib>
#include <string>

#include "win16/drivers/x11/x11_backend.h"

using win16::backend::Event;
using win16::backend::Rect;

namespace {

constexpr int kSprite = 34;
constexpr int kStep = 9;

void XorSprite(win16::backend::Backend& b, int x, int y) {
    using win16::backend::TiledScreen;
    TiledScreen& s = b.Screen();
    // Tile by tile, as GDI draws: each opened once.
    for (int ty = y / TiledScreen::kTileSide; ty <= (y + kSprite - 1) / TiledScreen::kTileSide; ++ty) {
        for (int tx = x / TiledScreen::kTileSide; tx <= (x + kSprite - 1) / TiledScreen::kTileSide; ++tx) {
            std::uint32_t* tile = s.OpenTile(tx, ty);
            for (int row = 0; row < kSprite; ++row) {
                for (int col = 0; col < kSprite; ++col) {
                    const int px = x + col, py = y + row;
                    if (px / TiledScreen::kTileSide != tx || py / TiledScreen::kTileSide != ty) continue;
                    // A ring, so that the sprite has holes like a drawn figure.
                    const int dx = col - kSprite / 2, dy = row - kSprite / 2;
                    const int d2 = dx * dx + dy * dy;
                    if (d2 > 16 * 16 || d2 < 8 * 8) continue;
                    tile[(py % TiledScreen::kTileSide) * TiledScreen::kTileSide + px % TiledScreen::kTileSide] ^= 0x00FFFFFF;
                }
            }
            s.CloseTile(tx, ty);
        }
    }
    b.Invalidate({x, y, x + kSprite, y + kSprite});
}

}  // namespace

int main(int argc, char** argv) {
    int delay = 90;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "/s") continue;
        delay = arg.find_first_not_of("0123456789") == std::string::npos ? std::atoi(arg.c_str()) : 0;
        if (delay <= 0) {
            std::fputs("usage: display_sprite_probe [/s] [DELAY_MS]\n", stderr);
            return 2;
        }
    }
    std::string error;
    auto backend = win16::backend::OpenX11Backend(std::nullopt, error);
    if (!backend) {
        std::fprintf(stderr, "larko: %s\n", error.c_str());
        return 3;
    }
    const int w = backend->ScreenWidth(), h = backend->ScreenHeight();
    win16::backend::TopLevelWindow saver;
    saver.id = 1;
    saver.rect = {0, 0, w, h};
    saver.visible = saver.topmost = saver.fullScreen = true;
    saver.title = "display probe";
    backend->TopLevelChanged({&saver, 1});
    backend->SetCursorVisible(false);

    int startX = 0, startY = 0;
    backend->GetCursorPos(startX, startY);
    backend->Invalidate({0, 0, w, h});  // the surface starts black; the first frame shows it
    int x = 17, y = 17, vx = kStep, vy = kStep;
    XorSprite(*backend, x, y);
    backend->Present();
    std::uint32_t next = backend->Now() + static_cast<std::uint32_t>(delay);
    for (;;) {
        const auto ev = backend->WaitEvent(next);
        if (!ev) {
            XorSprite(*backend, x, y);
            if (x + vx < 0 || x + vx + kSprite > w) vx = -vx;
            if (y + vy < 0 || y + vy + kSprite > h) vy = -vy;
            x += vx;
            y += vy;
            XorSprite(*backend, x, y);
            backend->Present();
            next += static_cast<std::uint32_t>(delay);
            continue;
        }
        const bool moved = ev->kind == Event::Kind::MouseMove && (ev->x != startX || ev->y != startY);
        if (moved || ev->kind == Event::Kind::MouseDown || ev->kind == Event::Kind::KeyDown ||
            ev->kind == Event::Kind::Quit || ev->kind == Event::Kind::FocusLost)
            break;
    }
    backend->TopLevelChanged({});
    return 0;
}
