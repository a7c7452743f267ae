// The screen over the Wayland outputs: their bounding rectangle at the scale chosen as on X11, the buffer
// scale that keeps the picture sharp, where each output lies when xdg-output says nothing, and what a
// full-screen surface shows at the size the compositor configures.
#include "win16/drivers/wayland/outputs.h"

#include <gtest/gtest.h>
#include <wayland-client-protocol.h>

#include <optional>
#include <vector>

namespace {

using win16::backend::Rect;
using win16::backend::wayland::FullScreenPlace;
using win16::backend::wayland::LayOutOutputs;
using win16::backend::wayland::LogicalRect;
using win16::backend::wayland::OutputState;

// Builds outputs as a compositor would describe them and checks three steps: LogicalRect places
// one output, LayOutOutputs joins them into a screen, and FullScreenPlace picks the part a surface
// shows. Logical units times the buffer scale give display pixels, and those divided by the chosen
// scale give screen pixels. Logical() sets the xdg-output rectangle and a matching mode, 3840 x
// 2160 for 1920 x 1080 at scale 2, while Mode() leaves the rectangle unset.
OutputState Logical(Rect r, int scale = 1) {
    OutputState o;
    o.logical = r;
    o.scale = scale;
    o.modeWidth = (r.right - r.left) * scale;
    o.modeHeight = (r.bottom - r.top) * scale;
    o.done = true;
    return o;
}

// With logical left at its default, LogicalRect has to work from the position, mode, scale and
// transform.
OutputState Mode(int x, int y, int width, int height, int scale = 1, int transform = WL_OUTPUT_TRANSFORM_NORMAL) {
    OutputState o;
    o.geometryX = x;
    o.geometryY = y;
    o.modeWidth = width;
    o.modeHeight = height;
    o.scale = scale;
    o.transform = transform;
    o.done = true;
    return o;
}

TEST(WaylandOutputs, AnOutputLiesWhereXdgOutputSaysElseByItsModeAndScale) {
    struct Case {
        const char* what;
        OutputState output;
        Rect logical;
    };
    // The mode counts the output's own pixels: 3840 x 2160 at scale 2 covers 1920 x 1080 logical
    // units. A mode of 0 x 0 gives the empty rectangle, the mark of an output that LayOutOutputs
    // leaves out.
    const Case cases[] = {
        {"xdg-output's place and size", Logical({1920, 0, 3840, 1080}), {1920, 0, 3840, 1080}},
        {"the mode at the geometry's place", Mode(100, 50, 800, 600), {100, 50, 900, 650}},
        {"the mode divided by the scale", Mode(0, 0, 3840, 2160, 2), {0, 0, 1920, 1080}},
        {"turned a quarter: the sides swap", Mode(0, 0, 1920, 1080, 1, WL_OUTPUT_TRANSFORM_90), {0, 0, 1080, 1920}},
        {"no mode yet: nothing", Mode(0, 0, 0, 0), {}},
    };
    for (const Case& c : cases) EXPECT_EQ(LogicalRect(c.output), c.logical) << c.what;
}

TEST(WaylandOutputs, TheScreenIsTheOutputsBoundingRectangleAtTheChosenScale) {
    struct Case {
        const char* what;
        std::vector<OutputState> outputs;
        // Empty when no --scale is given.
        std::optional<int> option;
        // Null when GDK_SCALE is not set.
        const char* gdkScale;
        // bufferScale follows the outputs' own scales, the larger where they differ; in these
        // cases neither --scale nor GDK_SCALE changes it. Those two act on scale, and through it
        // on the screen's width and height.
        int bufferScale, scale;
        int width, height;
        // The first output in the list that has a size is the primary, wherever it lies: at 1920,
        // 0 in the second case.
        Rect primary;  // screen pixels
        std::vector<Rect> monitors;  // display pixels
    };
    // Outputs at scales 1 and 2 side by side: the logical box is 2560 x 720, buffers at 2 make the
    // display 5120 x 1440, and scale 2 brings the screen back to 2560 x 720. A display of 7 x 5
    // has no whole pixel of height at scale 8, so the scale comes down to 5, where 7 / 5 and 5 / 5
    // both give 1.
    const Case cases[] = {
        {"one output",
         {Logical({0, 0, 1920, 1080})},
         {},
         nullptr,
         1,
         1,
         1920,
         1080,
         {0, 0, 1920, 1080},
         {{0, 0, 1920, 1080}}},
        {"two side by side, the primary first",
         {Logical({1920, 0, 3840, 1080}), Logical({0, 0, 1920, 1080})},
         {},
         nullptr,
         1,
         1,
         3840,
         1080,
         {1920, 0, 3840, 1080},
         {{1920, 0, 3840, 1080}, {0, 0, 1920, 1080}}},
        {"an output at scale 2: the screen at 2, its buffers at 2",
         {Logical({0, 0, 1920, 1080}, 2)},
         {},
         nullptr,
         2,
         2,
         1920,
         1080,
         {0, 0, 1920, 1080},
         {{0, 0, 3840, 2160}}},
        {"--scale=1 on an output at 2: every pixel of the output",
         {Logical({0, 0, 1920, 1080}, 2)},
         1,
         nullptr,
         2,
         1,
         3840,
         2160,
         {0, 0, 3840, 2160},
         {{0, 0, 3840, 2160}}},
        {"GDK_SCALE over the outputs' scale",
         {Logical({0, 0, 1920, 1080})},
         {},
         "2",
         1,
         2,
         960,
         540,
         {0, 0, 960, 540},
         {{0, 0, 1920, 1080}}},
        {"a GDK_SCALE larger than the outputs comes down to the largest they show",
         {Logical({0, 0, 7, 5})},
         {},
         "8",
         1,
         5,
         1,
         1,
         {0, 0, 1, 1},
         {{0, 0, 7, 5}}},
        {"outputs at 1 and 2: buffers at the larger",
         {Logical({0, 0, 1280, 720}), Logical({1280, 0, 2560, 720}, 2)},
         {},
         nullptr,
         2,
         2,
         2560,
         720,
         {0, 0, 1280, 720},
         {{0, 0, 2560, 1440}, {2560, 0, 5120, 1440}}},
        {"one that mirrors another counts once",
         {Logical({0, 0, 1920, 1080}), Logical({0, 0, 1920, 1080})},
         {},
         nullptr,
         1,
         1,
         1920,
         1080,
         {0, 0, 1920, 1080},
         {{0, 0, 1920, 1080}}},
        {"one with no size yet is left out",
         {Mode(0, 0, 0, 0), Logical({0, 0, 800, 600})},
         {},
         nullptr,
         1,
         1,
         800,
         600,
         {0, 0, 800, 600},
         {{0, 0, 800, 600}}},
    };
    for (const Case& c : cases) {
        const auto layout = LayOutOutputs(c.outputs, c.option, c.gdkScale);
        // ASSERT and not EXPECT, because the lines below dereference the layout.
        ASSERT_TRUE(layout) << c.what;
        EXPECT_EQ(layout->bufferScale, c.bufferScale) << c.what;
        EXPECT_EQ(layout->area.scale, c.scale) << c.what;
        EXPECT_EQ(layout->area.width, c.width) << c.what;
        EXPECT_EQ(layout->area.height, c.height) << c.what;
        EXPECT_EQ(layout->area.PrimaryMonitor(), c.primary) << c.what;
        EXPECT_EQ(layout->area.monitors, c.monitors) << c.what;
    }
    // Without a usable output there is no layout at all, rather than a screen of size 0.
    EXPECT_FALSE(LayOutOutputs(std::vector<OutputState>{}, {}, nullptr)) << "no output";
    EXPECT_FALSE(LayOutOutputs(std::vector<OutputState>{Mode(0, 0, 0, 0)}, {}, nullptr)) << "none with a size";
}

TEST(WaylandOutputs, AFullScreenSurfaceShowsWhatItsConfiguredSizeCovers) {
    const Rect left{0, 0, 1024, 768}, right{1024, 0, 2048, 768}, display{0, 0, 2048, 768};
    struct Case {
        const char* what;
        Rect output;
        int width, height;
        Rect shows;
    };
    // The place starts at the output's corner, is no larger than the display, and moves back where
    // it would run over the edge: 1500 wide from 1024 would end at 2524, 476 past 2048, so it
    // starts at 548.
    const Case cases[] = {
        {"the size left to us", right, 0, 0, right},
        {"the output's size", right, 1024, 768, right},
        // cage: each window as large as both outputs, stacked at the origin.
        {"all outputs' size, first output", left, 2048, 768, display},
        {"all outputs' size, second output", right, 2048, 768, display},
        {"smaller than the output", right, 800, 600, {1024, 0, 1824, 600}},
        {"larger than the display", left, 4000, 2000, display},
        {"wider than the output, at the display's right edge", right, 1500, 768, {548, 0, 2048, 768}},
    };
    for (const Case& c : cases) EXPECT_EQ(FullScreenPlace(c.output, c.width, c.height, display), c.shows) << c.what;
}

}  // namespace
