// Which scale the backend shows the screen at: the option, else GDK_SCALE, else Xft.dpi, else 1, and what
// each of those texts means.
#include "win16/backend/display_scale.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using win16::backend::ChooseScale;
using win16::backend::ScaleFromDpi;
using win16::backend::ScaleFromGdkScale;

// The last argument is a callable rather than a value, so the test can tell whether ChooseScale
// went as far as asking for Xft.dpi. It must be called only when neither the option nor GDK_SCALE
// gives a scale.
TEST(DisplayScale, TheFirstSourceThatSaysWins) {
    struct Case {
        const char* what;
        std::optional<int> option;
        const char* gdkScale;
        std::optional<std::string> xftDpi;
        int scale;
        // True also in rows where the question brings back nothing usable: it records the asking,
        // not the answer.
        bool dpiAsked;
    };
    // An option of 1 counts as an answer and is not the same as no option, so it holds against a
    // GDK_SCALE of 2. A refused text passes the choice on: "1.5" gives no scale, the callable is
    // asked, and "192" gives 192 / 96 = 2. With "" and "lots" both texts are refused and 1 is
    // left.
    const Case cases[] = {
        {"nothing says", std::nullopt, nullptr, std::nullopt, 1, true},
        {"the option", 3, "2", "192", 3, false},
        {"the option 1 over a desktop at 2", 1, "2", "192", 1, false},
        {"GDK_SCALE", std::nullopt, "2", "288", 2, false},
        {"Xft.dpi 192", std::nullopt, nullptr, "192", 2, true},
        {"Xft.dpi 288", std::nullopt, nullptr, "288", 3, true},
        {"Xft.dpi 96", std::nullopt, nullptr, "96", 1, true},
        {"a GDK_SCALE not taken falls to Xft.dpi", std::nullopt, "1.5", "192", 2, true},
        {"an Xft.dpi not taken falls to 1", std::nullopt, "", "lots", 1, true},
    };
    for (const Case& c : cases) {
        // Set afresh for each row, so that a question asked in one case does not count in the
        // next.
        bool asked = false;
        const int scale = ChooseScale(c.option, c.gdkScale, [&] {
            asked = true;
            return c.xftDpi;
        });
        EXPECT_EQ(scale, c.scale) << c.what;
        EXPECT_EQ(asked, c.dpiAsked) << c.what << ": the X server asked for Xft.dpi or not";
    }
}

// Here the third source is a number already at hand, not a callable. Unlike a text out of range, a
// number out of range is brought to the nearest end of 1 to 8: 10 gives 8 and 0 gives 1.
TEST(DisplayScale, AScaleTheDisplaySaysComesAfterTheOptionAndGdkScale) {
    struct Case {
        const char* what;
        std::optional<int> option;
        const char* gdkScale;
        std::optional<int> display;  // a Wayland output's scale
        int scale;
    };
    const Case cases[] = {
        {"nothing says", std::nullopt, nullptr, std::nullopt, 1},
        {"the display at 2", std::nullopt, nullptr, 2, 2},
        {"the option over the display", 1, nullptr, 2, 1},
        {"GDK_SCALE over the display", std::nullopt, "3", 2, 3},
        {"a GDK_SCALE not taken falls to the display", std::nullopt, "x", 2, 2},
        {"a display beyond the largest scale", std::nullopt, nullptr, 10, 8},
        {"a display scale of 0", std::nullopt, nullptr, 0, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(ChooseScale(c.option, c.gdkScale, c.display), c.scale) << c.what;
}

// The whole text must be the number: "2x", " 2" and "1.5" are refused, not read up to the first
// odd character. 0 and 9 are refused too instead of being clamped, which lets ChooseScale go on to
// its next source.
TEST(DisplayScale, GdkScaleIsAWholeNumberFromOneToEight) {
    struct Case {
        const char* value;
        std::optional<int> scale;
    };
    const Case cases[] = {
        {"1", 1},
        {"2", 2},
        {"8", 8},
        {"0", std::nullopt},
        {"9", std::nullopt},
        {"-2", std::nullopt},
        {"2x", std::nullopt},
        {" 2", std::nullopt},
        {"1.5", std::nullopt},
        {"", std::nullopt},
        {nullptr, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ScaleFromGdkScale(c.value), c.scale) << (c.value ? c.value : "(unset)");
}

TEST(DisplayScale, XftDpiGivesTheWholeMultiplesOf96) {
    struct Case {
        const char* value;
        std::optional<int> scale;
    };
    const Case cases[] = {
        {"96", 1},
        {"120", 1},
        {"144", 1},
        {"191.9", 1},
        {"192", 2},
        {"192.0", 2},
        {"240", 2},
        {"288", 3},
        {"384", 4},
        {"768", 8},
        {"5000", 8},
        {"48", 1},
        {"0", std::nullopt},
        {"-96", std::nullopt},
        {"abc", std::nullopt},
        {"192dpi", std::nullopt},
        {"", std::nullopt},
        {nullptr, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ScaleFromDpi(c.value), c.scale) << (c.value ? c.value : "(unset)");
}

}  // namespace
