// Tests of the pursuit model, steps worked out by hand: quadrants, catch test, headings and their arithmetic,
// frames, generator (the rules over random placements: pursuit_model_properties_test.cpp).
#include "saver/pursuit/pursuit_model.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/saver/pursuit/pursuit_model_fixture.h"

namespace {

using pursuit_model_test::PursuitTest;
using pursuit_model_test::Tick;

// Sprite ids, two per heading: the first bitmap here and the second at the next id. A frame index
// is the id less 1001, so kLeft, 1005, gives frames 4 and 5.
constexpr int kUp = 1001;
constexpr int kDown = 1003;
constexpr int kLeft = 1005;
constexpr int kRight = 1007;
constexpr int kUpLeft = 1009;
constexpr int kUpRight = 1011;
constexpr int kDownLeft = 1013;
constexpr int kDownRight = 1015;

struct QuadrantCase {
    const char* name;
    PursuitPoint target;
    PursuitPoint pursuer;
    // Where the target lies as seen from the pursuer: 1 up-right, 2 up-left, 3 down-left, 4
    // down-right, with y growing downwards.
    int quadrant;
};

// An equal x or y goes to 3 whichever way the other axis points: (600, 500) seen from (500, 500)
// is 3, though it lies to the right.
TEST(QuadrantOf, FollowsTheRuleOrderWithTiesInThree) {
    const QuadrantCase cases[] = {
        {"up-right", {600, 400}, {500, 500}, 1},          {"down-right", {600, 600}, {500, 500}, 4},
        {"up-left", {400, 400}, {500, 500}, 2},           {"down-left", {400, 600}, {500, 500}, 3},
        {"same column above", {500, 400}, {500, 500}, 3}, {"same column below", {500, 600}, {500, 500}, 3},
        {"same row right", {600, 500}, {500, 500}, 3},    {"same row left", {400, 500}, {500, 500}, 3},
        {"same point", {500, 500}, {500, 500}, 3},        {"negative coordinates", {-10, -30}, {-20, -20}, 1},
    };
    for (const QuadrantCase& c : cases) {
        EXPECT_EQ(QuadrantOf(c.target, c.pursuer), c.quadrant) << c.name;
    }
}

struct StepCase {
    const char* name;
    PursuitPoint pursuer;
    PursuitPoint target;
    // Sixteen bits unsigned: 65535 acts as -1 once the coordinate wraps, so a move left with it
    // goes one pixel right.
    std::uint16_t step;
    bool caught;
    PursuitPoint expected;  // new pursuer point of a move
    int firstSpriteId;  // the heading, by the first bitmap of its pair
};

// Every expected point here is worked out from the step rule by hand.
const StepCase kStepCases[] = {
    {"catch at 17 on both axes", {517, 517}, {500, 500}, 9, true, {}, 0},
    {"catch at -17 on both axes", {483, 483}, {500, 500}, 9, true, {}, 0},
    {"catch at 17 and -17", {483, 517}, {500, 500}, 9, true, {}, 0},
    {"catch on the target", {500, 500}, {500, 500}, 9, true, {}, 0},
    {"18 in x is out of reach", {518, 500}, {500, 500}, 9, false, {509, 500}, kLeft},
    {"-18 in y is out of reach", {500, 482}, {500, 500}, 9, false, {500, 491}, kDown},
    {"same column goes straight up", {500, 600}, {500, 400}, 9, false, {500, 591}, kUp},
    {"same row goes straight right", {482, 500}, {700, 500}, 9, false, {491, 500}, kRight},
    {"45 degrees moves both axes fully", {470, 470}, {500, 500}, 9, false, {479, 479}, kDownRight},
    {"steep diagonal at 68 degrees", {469, 420}, {500, 500}, 9, false, {478, 443}, kDownRight},
    {"left subtracts a half rounded up", {518, 501}, {500, 500}, 9, false, {509, 500}, kLeft},
    {"right drops a half", {482, 501}, {500, 500}, 9, false, {491, 501}, kRight},
    {"left up subtracts 1.8 as 2", {550, 510}, {500, 500}, 9, false, {541, 508}, kLeft},
    {"left down adds 1.8 as 1", {550, 490}, {500, 500}, 9, false, {541, 491}, kLeft},
    {"left up truncates a negative y toward zero", {550, 1}, {500, -9}, 9, false, {541, 0}, kLeft},
    {"right up subtracts 1.8 as 1", {450, 510}, {500, 500}, 9, false, {459, 509}, kRight},
    {"right down adds 1.8 as 1", {450, 490}, {500, 500}, 9, false, {459, 491}, kRight},
    {"up towards the right", {440, 600}, {500, 400}, 9, false, {442, 591}, kUp},
    {"up towards the left", {560, 600}, {500, 400}, 9, false, {558, 591}, kUp},
    {"down towards the right", {440, 200}, {500, 400}, 9, false, {442, 209}, kDown},
    {"down towards the left", {560, 200}, {500, 400}, 9, false, {558, 209}, kDown},
    {"up-left", {540, 530}, {500, 500}, 9, false, {531, 524}, kUpLeft},
    {"up-right", {460, 530}, {500, 500}, 9, false, {469, 524}, kUpRight},
    {"down-left", {540, 470}, {500, 500}, 9, false, {531, 476}, kDownLeft},
    {"down-right", {460, 470}, {500, 500}, 9, false, {469, 476}, kDownRight},
    {"20 degrees is still horizontal", {600, 538}, {500, 500}, 9, false, {591, 534}, kLeft},
    {"20 degrees to the right", {400, 538}, {500, 500}, 9, false, {409, 535}, kRight},
    {"21 degrees is diagonal", {600, 539}, {500, 500}, 9, false, {591, 536}, kUpLeft},
    {"70 degrees is still diagonal", {600, 790}, {500, 500}, 9, false, {591, 764}, kUpLeft},
    {"71 degrees is vertical", {600, 791}, {500, 500}, 9, false, {597, 782}, kUp},
    // 71.000002 degrees with the saver's factor, 70.99999 with 180/pi.
    {"the degrees factor decides a far band edge", {3111, 9035}, {0, 0}, 9, false, {3108, 9026}, kUp},
    {"71 degrees downwards", {400, 209}, {500, 500}, 9, false, {403, 218}, kDown},
    {"29/19 times 19 stays below 29", {519, 529}, {500, 500}, 19, false, {500, 501}, kUpLeft},
    {"step 0 stays put", {600, 600}, {500, 500}, 0, false, {600, 600}, kUpLeft},
    {"step 400 overshoots", {518, 500}, {500, 500}, 400, false, {118, 500}, kLeft},
    {"step 65535 wraps to one pixel back", {518, 500}, {500, 500}, 65535, false, {519, 500}, kLeft},
    {"coordinates wrap at the edge", {32763, 500}, {-32700, 500}, 9, false, {-32764, 500}, kRight},
};

// Each row makes one step. In the steep diagonal, distances 31 and 80 with step 9 give 9 in x and
// 9 * 80 / 31 = 23.2 in y, so (469, 420) becomes (478, 443). Rounding depends on the heading:
// going left truncates the new y itself, 510 - 1.8 to 508, while going right truncates the offset,
// 510 - 1 to 509.
TEST_F(PursuitTest, FirstStepFollowsTheHeadingTable) {
    for (const StepCase& c : kStepCases) {
        SCOPED_TRACE(c.name);
        // Place leaves the toggle and the caught flag alone, so without this an earlier row would
        // decide which bitmap the next one shows.
        state = PursuitState{};
        Place(c.pursuer, c.target, c.step);
        const StepResult result = StepPursuer(state);
        if (c.caught) {
            EXPECT_EQ(result.kind, StepKind::Caught);
            EXPECT_EQ(state.caught, 1);
            EXPECT_EQ(state.frameToggle, 0);
            continue;
        }
        ASSERT_EQ(result.kind, StepKind::Moved);
        EXPECT_EQ(state.caught, 0);
        EXPECT_EQ(result.point.x, c.expected.x);
        EXPECT_EQ(result.point.y, c.expected.y);
        // The first move of a run shows the second bitmap of its heading's pair.
        EXPECT_EQ(result.frameIndex, c.firstSpriteId + 1 - 1001);
    }
}

// The step reports the new point and frame in its result, and the state keeps the old ones until
// CommitMove, so a caller can still see where the pursuer was.
TEST_F(PursuitTest, StepLeavesPursuerAndFrameToTheCommit) {
    Place({600, 500}, {500, 500}, 9);
    const StepResult result = StepPursuer(state);
    EXPECT_EQ(state.pursuer, (PursuitPoint{600, 500}));
    EXPECT_EQ(state.frameIndex, 0);
    CommitMove(state, result);
    EXPECT_EQ(state.pursuer, (PursuitPoint{591, 500}));
    EXPECT_EQ(state.frameIndex, kLeft + 1 - 1001);
}

// The move first gives the state a new point, frame 5 and toggle 1, so a catch that reset or
// recomputed any of them would show.
TEST_F(PursuitTest, CatchChangesNothingButTheFlag) {
    Place({600, 500}, {500, 500}, 9);
    CommitMove(state, StepPursuer(state));
    state.target = {590, 510};
    const StepResult result = StepPursuer(state);
    ASSERT_EQ(result.kind, StepKind::Caught);
    // Tick commits after catches as well as moves, so CommitMove has to leave the state alone for
    // this kind.
    CommitMove(state, result);
    EXPECT_EQ(state.pursuer, (PursuitPoint{591, 500}));
    EXPECT_EQ(state.frameIndex, kLeft + 1 - 1001);
    EXPECT_EQ(state.frameToggle, 1);
    EXPECT_EQ(state.caught, 1);
}

TEST_F(PursuitTest, InitialiseKeepsToggleAndCaught) {
    Place({600, 500}, {500, 500}, 9);
    CommitMove(state, StepPursuer(state));
    // Distance 0 forces a catch and leaves both the toggle and the flag at 1, values that a reset
    // to 0 would visibly change.
    state.target = state.pursuer;
    ASSERT_EQ(StepPursuer(state).kind, StepKind::Caught);

    InitialisePursuit(state, {300, 200}, 5);
    EXPECT_EQ(state.target, (PursuitPoint{300, 200}));
    EXPECT_EQ(state.pursuer, kPursuerStart);
    EXPECT_EQ(state.frameIndex, 0);
    EXPECT_EQ(state.stepDistance, 5);
    EXPECT_EQ(state.frameToggle, 1);
    // With the flag still 1, the next Tick draws a new target before it steps, replacing the one
    // just given.
    EXPECT_EQ(state.caught, 1);
}

struct Expected {
    PursuitPoint point;
    int frameIndex;
};

// Plays one Tick per entry on the caller's state, so a second call continues where the first
// ended. Width and height matter just when a tick has to retarget.
void ExpectMoves(PursuitState& state, int width, int height, const std::vector<Expected>& moves) {
    for (std::size_t i = 0; i < moves.size(); ++i) {
        SCOPED_TRACE("move " + std::to_string(i));
        const StepResult result = Tick(state, width, height);
        ASSERT_EQ(result.kind, StepKind::Moved);
        EXPECT_EQ(result.point, moves[i].point);
        EXPECT_EQ(result.frameIndex, moves[i].frameIndex);
    }
}

// From (507, 480) the target is 7 left and 20 down, about 70.7 degrees and so still diagonal: x
// takes 14 and y takes 14 * 20 / 7 = 40, giving (493, 520). The way back mirrors it. At 20 in y
// both points stay beyond the reach of 17, so the cycle has no end.
TEST_F(PursuitTest, Step14CyclesBetweenTwoPointsWithoutCatching) {
    Place({507, 480}, {500, 500}, 14);
    const Expected downLeft1{{493, 520}, kDownLeft + 1 - 1001};
    const Expected upRight0{{507, 480}, kUpRight - 1001};
    const Expected downLeft0{{493, 520}, kDownLeft - 1001};
    const Expected upRight1{{507, 480}, kUpRight + 1 - 1001};
    ExpectMoves(state, 640, 480, {downLeft1, upRight0, downLeft1, upRight0});
    // An extra flip shifts the phase: the toggle alternates on every move, whatever the heading.
    state.frameToggle ^= 1;
    // Four moves left the toggle at 0; flipped to 1, the next move makes it 0 and shows the first
    // bitmap.
    ExpectMoves(state, 640, 480, {downLeft0, upRight1});
}

// 478 is 22 from the target and 518 is 18, both outside the reach of 17, so the pursuer jumps over
// it each time.
TEST_F(PursuitTest, Step40JumpsBackAndForthAcrossTheTarget) {
    Place({518, 500}, {500, 500}, 40);
    ExpectMoves(state, 640, 480,
                {{{478, 500}, kLeft + 1 - 1001},
                 {{518, 500}, kRight - 1001},
                 {{478, 500}, kLeft + 1 - 1001},
                 {{518, 500}, kRight - 1001}});
}

// A step of 0 still counts as a move: the toggle flips, so the frames go 9, 8, 9 while the point
// stays.
TEST_F(PursuitTest, Step0AlternatesTheBitmapsInPlace) {
    Place({600, 600}, {500, 500}, 0);
    ExpectMoves(state, 640, 480,
                {{{600, 600}, kUpLeft + 1 - 1001}, {{600, 600}, kUpLeft - 1001}, {{600, 600}, kUpLeft + 1 - 1001}});
}

TEST_F(PursuitTest, GeneratorStartsFromZeroAndFromItsSeed) {
    EXPECT_EQ(NextRandom(state), 38);  // a program that never seeds draws from state 0
    SeedRandom(state, 13);
    EXPECT_EQ(NextRandom(state), 81);
    EXPECT_EQ(NextRandom(state), 16376);
    // Seeding again restarts the sequence: 81 comes back, not a third draw.
    SeedRandom(state, 13);
    EXPECT_EQ(NextRandom(state), 81);
}

// The draws 81 and 16376 become 81 mod 640 = 81 and 16376 mod 480 = 56. Taken in the other order
// they would give (376, 81).
TEST_F(PursuitTest, RetargetTakesXFromTheFirstDraw) {
    SeedRandom(state, 13);
    Retarget(state, 640, 480);
    EXPECT_EQ(state.target, (PursuitPoint{81, 56}));
}

TEST_F(PursuitTest, RetargetStaysInsideTheClientAndKeepsCaught) {
    // Set by hand, as after a catch: Retarget leaves the flag to the next step, which clears it on
    // a move.
    state.caught = 1;
    SeedRandom(state, 54321);
    for (int i = 0; i < 2000; ++i) {
        Retarget(state, 1920, 1080);
        ASSERT_GE(state.target.x, 0);
        ASSERT_LT(state.target.x, 1920);
        ASSERT_GE(state.target.y, 0);
        ASSERT_LT(state.target.y, 1080);
    }
    EXPECT_EQ(state.caught, 1);
}

TEST_F(PursuitTest, CatchThenTargetWithinReachCatchesAgainInTheSameTick) {
    Place({80, 60}, {90, 50}, 9);
    SeedRandom(state, 13);  // the next target is (81, 56), within reach of (80, 60)
    ASSERT_EQ(Tick(state, 640, 480).kind, StepKind::Caught);
    // The flag makes this tick retarget first, to a point 1 and 4 away. A tick retargets once at
    // most, so it ends in a catch again and the next draw waits for the next tick.
    const StepResult again = Tick(state, 640, 480);
    EXPECT_EQ(again.kind, StepKind::Caught);
    EXPECT_EQ(state.target, (PursuitPoint{81, 56}));
    EXPECT_EQ(state.pursuer, (PursuitPoint{80, 60}));
    EXPECT_EQ(state.frameToggle, 0);
    EXPECT_EQ(state.caught, 1);

    // The draws 24096 and 20348 put the next target at (416, 188), out of reach.
    const StepResult moved = Tick(state, 640, 480);
    EXPECT_EQ(state.target, (PursuitPoint{416, 188}));
    // The target is now 336 and 128 away, so the step moves, clears the flag and flips the toggle
    // for the first time.
    EXPECT_EQ(moved.kind, StepKind::Moved);
    EXPECT_EQ(state.caught, 0);
    EXPECT_EQ(state.frameToggle, 1);
}

}  // namespace
