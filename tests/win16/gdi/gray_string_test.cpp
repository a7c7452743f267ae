// GrayString: greyed text for disabled controls.
#include <gtest/gtest.h>

#include <functional>

#include "tests/win16/gdi/screen_fixture.h"
#include "win16/user/user.h"

using win16::gdi::testing::MemoryScreen;
using win16::gdi::testing::WholeScreenDC;

namespace {

// Differs from both black and 0x808080, so paper, normal text and greyed text can be told apart.
constexpr std::uint32_t kPaper = 0xC0C0C0;

std::vector<std::uint32_t> Render(const std::function<void(HDC)>& draw) {
    MemoryScreen screen(100, 30);
    screen.Fill(kPaper);
    WholeScreenDC dc(screen);
    SelectObject(dc, win16::gdi::DialogFont(8));
    SetBkMode(dc, TRANSPARENT);
    draw(dc);
    return screen.Pixels();
}

TEST(GrayString, DrawsTheTextInGreyWithoutBackground) {
    const char* text = "Cancel";
    const auto pixels = Render([&](HDC dc) {
        // Overrides the transparent mode set by Render, so a GrayString that painted a background
        // would show up in the comparison.
        SetBkMode(dc, OPAQUE);
        // With no callback given, the LPARAM is the string itself and 6 its length.
        EXPECT_TRUE(GrayString(dc, HBRUSH(), nullptr, win16::PointerToLParam(text), 6, 10, 10, 0, 0));
    });
    // The reference is ordinary black text at the same point, with each black pixel then turned
    // grey.
    auto expected = Render([&](HDC dc) { TextOut(dc, 10, 10, text, 6); });
    for (auto& p : expected)
        if (p == 0) p = 0x808080;
    EXPECT_EQ(pixels, expected);
}

}  // namespace
