// Which of the saver's Wayland surfaces are made again, and when: a loss of the screen against the focus moving
// among our own surfaces, and the bound on the rate.
#include "win16/drivers/wayland/screen_hold.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using win16::backend::wayland::ScreenHold;

constexpr std::uint32_t kGrace = ScreenHold::kKeyboardGraceMs;
constexpr std::uint32_t kGap = ScreenHold::kFirstGapMs;

// One word of the compositor or of the OS windows, at time `at`; Due checks what is due then.
struct Step {
    enum Kind { Made, Dropped, EnterOwn, EnterOther, LeaveOwn, Displaced, KeyIn, KeyInOther, KeyOut, KeyGone, Due };
    Kind kind;
    std::uint32_t at = 0;
    std::uint32_t surface = 0;  // Made: also the output, surface / 10
    std::vector<std::uint32_t> due = {};  // Due: the surfaces, in order
};

// Surfaces 1 and 2 cover outputs 10 and 20, made at 0; 11 and 21 are their successors.
std::vector<Step> TwoOutputs(std::vector<Step> rest) {
    std::vector<Step> steps = {{Step::Made, 0, 1}, {Step::Made, 0, 2}};
    steps.insert(steps.end(), rest.begin(), rest.end());
    return steps;
}

std::vector<std::uint32_t> Run(ScreenHold& hold, const Step& s) {
    switch (s.kind) {
    case Step::Made:
        hold.Made(s.surface, s.surface < 10 ? s.surface * 10 : s.surface - s.surface % 10, s.at);
        break;
    case Step::Dropped:
        hold.Dropped(s.surface);
        break;
    case Step::EnterOwn:
        hold.Entered(s.surface, true);
        break;
    case Step::EnterOther:
        hold.Entered(s.surface, false);
        break;
    case Step::LeaveOwn:
        hold.Left(s.surface, true);
        break;
    case Step::Displaced:
        hold.Displaced(s.surface);
        break;
    case Step::KeyIn:
        hold.KeyboardEntered(s.surface, s.at);
        break;
    case Step::KeyInOther:
        hold.KeyboardEntered(std::nullopt, s.at);
        break;
    case Step::KeyOut:
        hold.KeyboardLeft(s.at);
        break;
    case Step::KeyGone:
        hold.KeyboardGone();
        break;
    case Step::Due:
        return hold.Due(s.at);
    }
    return {};
}

struct Case {
    const char* what;
    bool toplevels;
    std::vector<Step> steps;
};

void RunCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        ScreenHold hold(c.toplevels);
        int i = 0;
        for (const Step& s : c.steps) {
            ++i;
            const std::vector<std::uint32_t> due = Run(hold, s);
            if (s.kind == Step::Due) {
                EXPECT_EQ(due, s.due) << c.what << ", step " << i;
            }
        }
    }
}

// The start as mutter and KWin give it: the keyboard enters the first surface, then the second as it maps.
const std::vector<Step> kStart = {
    {Step::EnterOwn, 10, 1}, {Step::EnterOwn, 10, 2}, {Step::KeyIn, 10, 1}, {Step::KeyOut, 10}, {Step::KeyIn, 10, 2}};

std::vector<Step> Started(std::vector<Step> rest) {
    std::vector<Step> steps = kStart;
    steps.insert(steps.end(), rest.begin(), rest.end());
    return TwoOutputs(steps);
}

TEST(WaylandScreenHold, TheFocusAmongOurOwnSurfacesIsNoLossUnlessTakenFromOne) {
    RunCases({
        {"the start: each surface's first focus is our own doing", true, Started({{Step::Due, 1000}})},
        // mutter's minimise of the second output's window only moves the focus to the first's.
        {"a full-screen window loses the focus to one of ours that had it", true,
         Started({{Step::KeyOut, 1000}, {Step::KeyIn, 1000, 1}, {Step::Due, 1000, 0, {2}}})},
        {"overlay surfaces: the compositor moves the keyboard among them as it likes", false,
         Started({{Step::KeyOut, 1000}, {Step::KeyIn, 1000, 1}, {Step::Due, 1000}})},
        {"the successor takes the focus as it maps: no loss of the one it leaves", true,
         Started({{Step::KeyOut, 1000},
                  {Step::KeyIn, 1000, 1},
                  {Step::Dropped, 1000, 2},
                  {Step::Made, 1000, 21},
                  {Step::KeyOut, 1010},
                  {Step::KeyIn, 1010, 21},
                  {Step::Due, 1500}})},
        {"the keyboard back on the surface it left", true,
         Started({{Step::KeyOut, 1000}, {Step::KeyIn, 1000, 2}, {Step::Due, 1500}})},
    });
}

TEST(WaylandScreenHold, TheKeyboardTakenByAnotherClientMakesEverySurfaceAgain) {
    RunCases({
        {"back within the moment (KWin gives it back to an overlay that asks)", false,
         Started({{Step::KeyOut, 1000}, {Step::Due, 1000}, {Step::KeyIn, 1000 + kGrace - 1, 2}, {Step::Due, 2000}})},
        {"gone longer: every surface, the one that had it last at the end", false,
         Started({{Step::KeyOut, 1000}, {Step::Due, 1000 + kGrace - 1}, {Step::Due, 1000 + kGrace, 0, {1, 2}}})},
        {"the same for full-screen windows", true,
         Started({{Step::KeyOut, 1000}, {Step::Due, 1000 + kGrace, 0, {1, 2}}})},
        {"onto a surface of ours that the saver does not hold", true,
         Started({{Step::KeyOut, 1000}, {Step::KeyInOther, 1000}, {Step::Due, 1000 + kGrace, 0, {1, 2}}})},
        {"the seat's keyboard went away: nobody took it", false,
         Started({{Step::KeyOut, 1000}, {Step::KeyGone, 1000}, {Step::Due, 2000}})},
        {"a keyboard that never came to us says nothing", true, TwoOutputs({{Step::Due, 5000}})},
    });
}

TEST(WaylandScreenHold, ASurfaceNoLongerOnItsOutputIsMadeAgain) {
    RunCases({
        {"left its output", false, Started({{Step::LeaveOwn, 1000, 1}, {Step::Due, 1000, 0, {1}}})},
        {"moved to the other output (KWin's Window to Next Screen)", false,
         Started({{Step::EnterOther, 1000, 2}, {Step::LeaveOwn, 1000, 2}, {Step::Due, 1000, 0, {2}}})},
        {"moved away and back before the saver looked: what came with it stays", false,
         Started({{Step::LeaveOwn, 1000, 1},
                  {Step::EnterOther, 1000, 1},
                  {Step::EnterOwn, 1010, 1},
                  {Step::Due, 1020, 0, {1}}})},
        {"resized or closed by the compositor", false,
         Started({{Step::Displaced, 1000, 2}, {Step::Due, 1000, 0, {2}}})},
        // cage puts every window on its first output.
        {"never on its own output, on another from the start", true,
         TwoOutputs({{Step::EnterOwn, 10, 1}, {Step::EnterOther, 10, 2}, {Step::Due, 1000}})},
        {"a surface dropped is not made again", false,
         Started({{Step::LeaveOwn, 1000, 1}, {Step::Dropped, 1000, 1}, {Step::Due, 1000}})},
        {"its successor starts afresh", false,
         Started({{Step::LeaveOwn, 1000, 1}, {Step::Dropped, 1000, 1}, {Step::Made, 1000, 11}, {Step::Due, 2000}})},
    });
}

TEST(WaylandScreenHold, MakingsOfOneOutputAreKeptApartByAGapThatGrowsWhileTheyDoNotHold) {
    // Surface 1 is made again each time it is due; the hold is told of each making.
    auto undoneAt = [](std::uint32_t at, std::uint32_t was, std::uint32_t next) {
        return std::vector<Step>{{Step::LeaveOwn, at, was},
                                 {Step::Due, at, 0, {was}},
                                 {Step::Dropped, at, was},
                                 {Step::Made, at, next},
                                 {Step::EnterOwn, at, next}};
    };
    std::vector<Step> loop = kStart;
    // Undone the moment it is made: first within the first gap of the start, then again and again.
    loop.push_back({Step::LeaveOwn, 100, 1});
    loop.push_back({Step::Due, kGap - 1});
    for (const Step& s : undoneAt(kGap, 1, 11)) loop.push_back(s);
    loop.push_back({Step::LeaveOwn, kGap, 11});
    loop.push_back({Step::Due, kGap + 2 * kGap - 1});  // the gap doubled
    for (const Step& s : undoneAt(3 * kGap, 11, 12)) loop.push_back(s);
    loop.push_back({Step::LeaveOwn, 3 * kGap, 12});
    loop.push_back({Step::Due, 3 * kGap + 4 * kGap - 1});
    for (const Step& s : undoneAt(7 * kGap, 12, 13)) loop.push_back(s);
    // Held a while: the next loss is answered after the first gap again.
    const std::uint32_t later = 7 * kGap + ScreenHold::kHoldsMs;
    for (const Step& s : undoneAt(later, 13, 14)) loop.push_back(s);
    loop.push_back({Step::LeaveOwn, later, 14});
    loop.push_back({Step::Due, later + kGap - 1});
    loop.push_back({Step::Due, later + kGap, 0, {14}});
    // The other output's surface has a gap of its own; it had the keyboard last, so it is made last.
    loop.push_back({Step::LeaveOwn, later, 2});
    loop.push_back({Step::Due, later + kGap, 0, {14, 2}});
    RunCases({{"a client that undoes each making", false, TwoOutputs(loop)}});
}

TEST(WaylandScreenHold, TheGapNeverGrowsBeyondItsLast) {
    ScreenHold hold(false);
    std::uint32_t now = 0;
    hold.Made(1, 10, now);
    for (std::uint32_t id = 2; id < 20; ++id) {
        hold.Entered(id - 1, true);
        hold.Left(id - 1, true);
        const std::optional<std::uint32_t> at = hold.NextAt(now);
        ASSERT_TRUE(at) << "making " << id;
        EXPECT_LE(*at - now, ScreenHold::kLastGapMs) << "making " << id;
        now = *at;
        ASSERT_EQ(hold.Due(now), std::vector<std::uint32_t>{id - 1}) << "making " << id;
        hold.Dropped(id - 1);
        hold.Made(id, 10, now);
    }
    EXPECT_EQ(hold.NextAt(now), std::nullopt);
}

TEST(WaylandScreenHold, ItWakesWhenTheMomentOfTheKeyboardEnds) {
    ScreenHold hold(false);
    hold.Made(1, 10, 0);
    hold.KeyboardEntered(1, 10);
    EXPECT_EQ(hold.NextAt(20), std::nullopt);
    hold.KeyboardLeft(1000);
    EXPECT_EQ(hold.NextAt(1000), 1000 + kGrace);
    EXPECT_EQ(hold.NextAt(1000 + kGrace), std::nullopt);  // due now: Due() names it
    hold.KeyboardEntered(1, 1050);
    EXPECT_EQ(hold.NextAt(1050), std::nullopt);
}

}  // namespace
