// The pursuit model's rules over many random placements: the main axis always moves by the full step, the
// heading points towards the target, and the frame toggles on every move and never on a catch.
#include "saver/pursuit/pursuit_model.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <random>

#include "tests/saver/pursuit/pursuit_model_fixture.h"

namespace {

using pursuit_model_test::PursuitTest;
using pursuit_model_test::Tick;
using pursuit_model_test::Wrap;

// Per heading, in sprite order: which axis takes the full step, and the direction on each axis (0 where the
// direction follows the target).
struct HeadingAxes {
    // True for the diagonals too: they take the full step in x, and y follows the slope.
    bool mainIsX;
    int xSign;
    int ySign;
};
// Indexed by frameIndex / 2, as two bitmaps share a heading: frame 9 gives 4, up-left, so x falls
// by the full step and y falls too. Negative y is up.
constexpr HeadingAxes kAxes[8] = {
    {false, 0, -1}, {false, 0, +1}, {true, -1, 0},  {true, +1, 0},
    {true, -1, -1}, {true, +1, -1}, {true, -1, +1}, {true, +1, +1},
};

int Sign(int v) { return (v > 0) - (v < 0); }

TEST_F(PursuitTest, MainAxisAlwaysMovesByTheFullStepWrapped) {
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> coordinate(-32768, 32767);
    std::uniform_int_distribution<int> step(0, 65535);
    int moves = 0;
    for (int i = 0; i < 20000; ++i) {
        const PursuitPoint pursuer{Wrap(coordinate(rng)), Wrap(coordinate(rng))};
        const PursuitPoint target{Wrap(coordinate(rng)), Wrap(coordinate(rng))};
        // One placement in four draws from all 16-bit steps, where wrapping is common; the others
        // stay at 0 to 400.
        const auto s = static_cast<std::uint16_t>(i % 4 == 0 ? step(rng) : step(rng) % 401);
        Place(pursuer, target, s);
        // Place keeps the toggle, so its value carries over from earlier rounds and has to be read
        // before the step.
        const std::uint8_t toggleBefore = state.frameToggle;
        const StepResult result = StepPursuer(state);
        if (result.kind == StepKind::Caught) {
            continue;
        }
        ++moves;
        ASSERT_GE(result.frameIndex, 0);
        ASSERT_LE(result.frameIndex, 15);
        ASSERT_EQ(state.frameToggle, toggleBefore ^ 1);
        ASSERT_EQ(result.frameIndex % 2, state.frameToggle);
        const HeadingAxes& axes = kAxes[result.frameIndex / 2];
        if (axes.mainIsX) {
            // The sum is made in int and wrapped afterwards: from x 518 going left with step 65535
            // it is -65017, which wraps to 519.
            ASSERT_EQ(result.point.x, Wrap(pursuer.x + axes.xSign * s)) << "step " << s;
        } else {
            ASSERT_EQ(result.point.y, Wrap(pursuer.y + axes.ySign * s)) << "step " << s;
        }
    }
    // Guards against a loop that checks next to nothing because catches skipped most rounds.
    EXPECT_GT(moves, 19000);
}

TEST_F(PursuitTest, MovesHeadTowardsTheTargetWithinTheSlope) {
    std::mt19937 rng(777);
    // Points up to 1999 and steps up to 400 keep the results far inside 16 bits, even where a
    // steep diagonal moves y by 2.9 times the step, so plain differences give true distances.
    std::uniform_int_distribution<int> coordinate(0, 1999);
    std::uniform_int_distribution<int> step(0, 400);
    for (int i = 0; i < 20000; ++i) {
        const PursuitPoint pursuer{Wrap(coordinate(rng)), Wrap(coordinate(rng))};
        const PursuitPoint target{Wrap(coordinate(rng)), Wrap(coordinate(rng))};
        const int s = step(rng);
        Place(pursuer, target, static_cast<std::uint16_t>(s));
        const StepResult result = StepPursuer(state);
        const int toX = target.x - pursuer.x;
        const int toY = target.y - pursuer.y;
        // Both axes have to be within 17, inclusive: (17, 17) is a catch, (18, 0) is a move.
        if (std::abs(toX) <= 17 && std::abs(toY) <= 17) {
            ASSERT_EQ(result.kind, StepKind::Caught);
            continue;
        }
        ASSERT_EQ(result.kind, StepKind::Moved);
        const int heading = result.frameIndex / 2;
        const HeadingAxes& axes = kAxes[heading];
        const int ax = std::abs(toX);
        const int ay = std::abs(toY);
        const bool horizontal = heading == 2 || heading == 3;
        const bool vertical = heading == 0 || heading == 1;
        // The three bands leave gaps, slopes of 0.36 to 0.40 and 2.70 to 3.03, where the heading
        // is not asserted; the edges near 21 and 71 degrees fall in them and have exact cases in
        // pursuit_model_test.cpp.
        if (ay * 100 <= ax * 36) {
            ASSERT_TRUE(horizontal) << ax << "," << ay;
        }
        // An ax of 0 passes this for any ay, so the heading is vertical and the division by mainTo
        // below uses ay, not 0.
        if (ax * 100 <= ay * 33) {
            ASSERT_TRUE(vertical) << ax << "," << ay;
        }
        if (ax * 40 <= ay * 100 && ay * 100 <= ax * 270) {
            ASSERT_TRUE(!horizontal && !vertical) << ax << "," << ay;
        }
        if (axes.xSign != 0) {
            ASSERT_EQ(axes.xSign, Sign(toX));
        }
        if (axes.ySign != 0) {
            ASSERT_EQ(axes.ySign, Sign(toY));
        }
        // The cross axis moves towards the target, by at most the step scaled by the slope (rounded up).
        const int crossMove = axes.mainIsX ? result.point.y - pursuer.y : result.point.x - pursuer.x;
        const int crossTo = axes.mainIsX ? toY : toX;
        const int mainTo = axes.mainIsX ? ax : ay;
        ASSERT_GE(crossMove * Sign(crossTo), 0);
        // Integer division drops the fraction and the 1 leaves room for rounding: at distances 50
        // and 10 with step 9 the bound is 90 / 50 + 1 = 2, and a move left and up does reach 2.
        ASSERT_LE(std::abs(crossMove), s * std::abs(crossTo) / mainTo + 1);
    }
}

TEST_F(PursuitTest, ToggleFlipsOnEveryMoveAndNeverOnACatch) {
    std::mt19937 rng(4242);
    std::uniform_int_distribution<int> step(0, 30);
    SeedRandom(state, 99);
    InitialisePursuit(state, {300, 200}, 9);
    int catches = 0;
    int moves = 0;
    for (int i = 0; i < 50000; ++i) {
        // Round 0 replaces the step of 9 at once. A step of 0 stays put and one like 14 can swing
        // round a target without end, so a change every 500 ticks lets the run get back to
        // catching.
        if (i % 500 == 0) {
            state.stepDistance = static_cast<std::uint16_t>(step(rng));
        }
        const PursuitState before = state;
        const StepResult result = Tick(state, 320, 200);
        const PursuitState& after = state;
        if (result.kind == StepKind::Caught) {
            ++catches;
            ASSERT_EQ(after.frameToggle, before.frameToggle);
            ASSERT_EQ(after.pursuer, before.pursuer);
            ASSERT_EQ(after.frameIndex, before.frameIndex);
            ASSERT_EQ(after.caught, 1);
        } else {
            ++moves;
            ASSERT_EQ(after.frameToggle, before.frameToggle ^ 1);
            ASSERT_EQ(after.frameIndex % 2, after.frameToggle);
            ASSERT_EQ(after.caught, 0);
        }
    }
    EXPECT_GT(catches, 100);
    EXPECT_GT(moves, 10000);
}

TEST_F(PursuitTest, FirstMoveAfterStartShowsTheSecondBitmap) {
    std::mt19937 rng(31337);
    std::uniform_int_distribution<int> coordinate(0, 1999);
    for (int i = 0; i < 500; ++i) {
        // InitialisePursuit keeps the toggle, so without a new state the second round would start
        // at 1 and show the first bitmap.
        state = PursuitState{};
        const PursuitPoint cursor{Wrap(coordinate(rng)), Wrap(coordinate(rng))};
        // Cursors from 0 to 34 on both axes are within reach of (17, 17) and would be caught at
        // once instead of moving.
        if (std::abs(cursor.x - 17) <= 17 && std::abs(cursor.y - 17) <= 17) {
            continue;
        }
        InitialisePursuit(state, cursor, 9);
        const StepResult result = StepPursuer(state);
        ASSERT_EQ(result.kind, StepKind::Moved);
        ASSERT_EQ(result.frameIndex % 2, 1);
    }
}

}  // namespace
