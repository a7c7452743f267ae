// The pursuit window on the headless screen: the first paint, each tick's XOR erase and redraw, catches and
// their icons, standing still while another window holds the activation, teardown, later paints, and the
// settings it runs with (timer interval and step as read, odd values included).
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "saver/password/password_encoding.h"
#include "tests/support/saver/pursuit/pursuit_fixture.h"
#include "tests/support/win16/user/user_testing.h"
#include "win16/gdi/gdi.h"

namespace {

using namespace pursuit_test;

class PursuitWindow : public PursuitFixture {};

// The screen the window must show: the icons drawn so far in order, then the sprite on top by XOR.
Screen Expected(const std::vector<std::pair<UINT, PursuitPoint>>& icons, bool spriteShown, PursuitPoint pursuer,
                int frameIndex) {
    Screen screen = BlackScreen();
    for (const auto& [id, at] : icons) PaintIcon(screen, id, at.x, at.y);
    if (spriteShown) XorSprite(screen, frameIndex, pursuer.x, pursuer.y);
    return screen;
}

TEST_F(PursuitWindow, TheFirstPaintComesBeforeAnyTickWithTheTargetAtTheCursorAndTheFirstSpriteAtTheStart) {
    StartSaver(300, 200);
    EXPECT_TRUE(TickTimes().empty());
    EXPECT_EQ(Difference(Pixels(), Expected({{IDI_TARGET, {300, 200}}}, true, {17, 17}, 0)), "");
    // The sprite at (17, 17) touches the screen's top-left corner.
    const auto sprite = SpriteImage(0);
    EXPECT_EQ(ui().Pixel(0, 0), sprite.pixels[0]);
    EXPECT_EQ(ui().Pixel(33, 33), sprite.pixels[33 * 34 + 33]);
    char title[64];
    GetWindowText(Saver(), title, sizeof title);
    EXPECT_STREQ(title, "ScreenSaver.Larko");
    EXPECT_EQ(ThePursuit().target, (PursuitPoint{300, 200}));
}

// The fixtures run the saver once per test, all in one process: the reset brings back the program-start
// zeros, the generator's included, and the next saver paints its first scene again.
TEST_F(PursuitWindow, ResetForTestRestoresProgramStart) {
    StartSaver(600, 400);
    RunTicks(3);
    DestroyWindow(Saver());
    delete theApp.m_pMainWnd;
    theApp.m_pMainWnd = nullptr;
    ResetPursuitWindowForTest();
    const PursuitState& state = ThePursuit();
    EXPECT_EQ(state.pursuer, (PursuitPoint{0, 0}));
    EXPECT_EQ(state.target, (PursuitPoint{0, 0}));
    EXPECT_EQ(state.frameIndex, 0);
    EXPECT_EQ(state.frameToggle, 0);
    EXPECT_EQ(state.caught, 0);
    EXPECT_EQ(state.stepDistance, 0);
    EXPECT_EQ(state.randomState, 0u);

    win16::ResetUserStateForTest();  // as the session does between tests
    StartSaver(300, 200);
    EXPECT_EQ(Difference(Pixels(), Expected({{IDI_TARGET, {300, 200}}}, true, {17, 17}, 0)), "");
}

TEST_F(PursuitWindow, WithoutControlIniItTicksEvery90msAndMovesAsTheModelWithStepNine) {
    const auto model = ModelRun({320, 240}, 9, 13, 4);
    StartSaver();
    RunTicks(4);
    EXPECT_EQ(TickTimes(), (std::vector<DWORD>{90, 180, 270, 360}));
    EXPECT_EQ(ThePursuit().stepDistance, 9);
    EXPECT_EQ(ThePursuit().pursuer, model[3].pursuer);
    EXPECT_EQ(model[0].pursuer.x, 17 + 9);
}

TEST_F(PursuitWindow, EveryMoveErasesTheOldSpriteExactlyAndDrawsTheNextOne) {
    StartSaver(600, 400);
    for (int tick = 1; tick <= 30; ++tick) {
        RunTicks(1);
        const PursuitState& s = ThePursuit();
        ASSERT_EQ(s.caught, 0);
        ASSERT_EQ(Difference(Pixels(), Expected({{IDI_TARGET, {600, 400}}}, true, s.pursuer, s.frameIndex)), "")
            << "after tick " << tick;
    }
}

TEST_F(PursuitWindow, ACatchAtStartErasesTheSpriteShowsTheCaughtIconThenRetargetsAndSetsOff) {
    const auto model = ModelRun({10, 10}, 9, 13, 2);
    StartSaver(10, 10);
    EXPECT_EQ(Difference(Pixels(), Expected({{IDI_TARGET, {10, 10}}}, true, {17, 17}, 0)), "");

    RunTicks(1);
    EXPECT_EQ(ThePursuit().caught, 1);
    EXPECT_EQ(ThePursuit().pursuer, (PursuitPoint{17, 17})) << "a catch does not move";
    EXPECT_EQ(Difference(Pixels(), Expected({{IDI_TARGET, {10, 10}}, {IDI_CAUGHT, {10, 10}}}, false, {}, 0)), "");

    RunTicks(1);
    const PursuitState& s = ThePursuit();
    EXPECT_EQ(s.target, (PursuitPoint{81, 56})) << "the generator is seeded with GetTickCount() + 13";
    EXPECT_EQ(s.caught, 0);
    EXPECT_EQ(s.pursuer, model[1].pursuer);
    EXPECT_EQ(s.pursuer.x, 17 + 9) << "the pursuer sets off from (17, 17)";
    EXPECT_EQ(Difference(Pixels(), Expected({{IDI_TARGET, {10, 10}}, {IDI_CAUGHT, {10, 10}}, {IDI_TARGET, {81, 56}}},
                                            true, s.pursuer, s.frameIndex)),
              "");
}

TEST_F(PursuitWindow, AfterSeveralCatchesEveryCaughtTargetShowsTheCaughtIconAndOnlyTheCurrentOneTheTarget) {
    PutSettings("10", "20");
    StartSaver(100, 100);
    std::vector<std::pair<UINT, PursuitPoint>> icons{{IDI_TARGET, {100, 100}}};
    int catches = 0;
    bool crossedAnIcon = false;
    for (int tick = 1; tick <= 5000 && catches < 5; ++tick) {
        RunTicks(1);
        const PursuitState& s = ThePursuit();
        if (icons.back().second != s.target) icons.push_back({IDI_TARGET, s.target});
        if (s.caught) {
            icons.push_back({IDI_CAUGHT, s.target});
            ++catches;
        }
        const Screen expected = Expected(icons, s.caught == 0, s.pursuer, s.frameIndex);
        ASSERT_EQ(Difference(Pixels(), expected), "") << "after tick " << tick;
        // The sprite over an opaque icon pixel: what the XOR erase must give back exactly.
        if (!s.caught) {
            const Screen iconsOnly = Expected(icons, false, {}, 0);
            for (int y = s.pursuer.y - 17; y < s.pursuer.y + 17 && !crossedAnIcon; ++y)
                for (int x = s.pursuer.x - 17; x < s.pursuer.x + 17; ++x)
                    if (OnScreen(x, y) && iconsOnly[static_cast<std::size_t>(y) * kScreenWidth + x] != 0) {
                        crossedAnIcon = true;
                        break;
                    }
        }
    }
    EXPECT_EQ(catches, 5);
    EXPECT_TRUE(crossedAnIcon) << "the run never took the sprite over an icon";
}

TEST_F(PursuitWindow, StandsStillWhileThePasswordPromptHoldsTheActivationAndGoesOnAfterwards) {
    std::string stored = "secret";
    EncodePassword(stored.data());
    PutIni("[ScreenSaver.Larko]\nPWProtected=1\n[ScreenSaver]\nPassword=" + stored + "\n");
    const auto model = ModelRun({320, 240}, 9, 13, 12);
    TraceCapture trace(path("trace.txt"));
    StartSaver();
    RunTicks(5);
    ASSERT_EQ(ThePursuit().pursuer, model[4].pursuer);

    const Screen before = Pixels();
    HWND prompt;
    std::size_t ticksAtPrompt = 0;
    std::size_t stillTicks = 0;
    RECT promptRect{};
    Screen during;
    ui().SetIdleHook([&] {
        if (GetActiveWindow() == Saver()) return false;
        if (!prompt) {
            prompt = GetActiveWindow();
            GetWindowRect(prompt, &promptRect);
            ticksAtPrompt = Ticks();
        }
        if (Ticks() < ticksAtPrompt + 8) return false;  // the clock moves on to the next tick
        stillTicks = Ticks() - ticksAtPrompt;
        during = Pixels();
        EXPECT_EQ(ThePursuit().pursuer, model[4].pursuer);
        EXPECT_EQ(ThePursuit().frameIndex, model[4].frameIndex);
        ui().PressKey(VK_ESCAPE);
        ui().SetIdleHook(nullptr);
        return true;
    });
    ui().PressKey('A');
    RunTicks(1);  // the key: the prompt comes up, ticks arrive under it, Esc cancels it
    ASSERT_TRUE(prompt) << "no prompt came up";
    EXPECT_GE(stillTicks, 8u);
    EXPECT_EQ(GetActiveWindow(), Saver());
    // Outside the prompt nothing changed while it was up.
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) {
            if (x >= promptRect.left && x < promptRect.right && y >= promptRect.top && y < promptRect.bottom) continue;
            const std::size_t i = static_cast<std::size_t>(y) * kScreenWidth + x;
            ASSERT_EQ(during[i], before[i]) << "at (" << x << ", " << y << ")";
        }
    // From the same point with the same alternation of frames, as if the prompt had never been up.
    EXPECT_EQ(ThePursuit().pursuer, model[4].pursuer);
    for (int k = 5; k < 12; ++k) {
        RunTicks(1);
        EXPECT_EQ(ThePursuit().pursuer, model[k].pursuer) << "active tick " << k + 1;
        EXPECT_EQ(ThePursuit().frameIndex, model[k].frameIndex) << "active tick " << k + 1;
    }
    // The trace: five moves, a still line for each tick under the prompt, then moves again.
    const std::vector<std::string> lines = trace.Lines();
    ASSERT_EQ(lines.size(), 1 + 5 + stillTicks + 7);
    EXPECT_EQ(lines[0], "start target 320 240 seed 13");
    for (std::size_t n = 1; n < lines.size(); ++n) {
        const bool still = n > 5 && n <= 5 + stillTicks;
        const std::string head = "tick " + std::to_string(n) + (still ? " still" : " move ");
        EXPECT_EQ(lines[n].substr(0, head.size()), head) << lines[n];
        if (still) {
            EXPECT_EQ(lines[n], head);
        }
    }
}

// The window is hidden before its destroy handler runs, so what that handler draws through its device
// context is clipped away and the desktop shows: a sprite left on, or drawn by the teardown, would stay there.
struct EndCase {
    int cursorX, cursorY;
    std::int16_t caught;  // the caught flag when the saver ends
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << "caught " << c.caught; }

class Teardown : public PursuitFixture, public ::testing::WithParamInterface<EndCase> {};

TEST_P(Teardown, EndingLeavesNoSpriteBehind) {
    StartSaver(GetParam().cursorX, GetParam().cursorY);
    RunTicks(1);
    ASSERT_EQ(ThePursuit().caught, GetParam().caught);
    ui().PressKey('A');
    session.RunUntilIdle();
    EXPECT_TRUE(session.QuitSeen());
    EXPECT_EQ(session.ExitCode(), 0);
    EXPECT_FALSE(IsWindow(Saver()));
    EXPECT_EQ(Difference(Pixels(), BlackScreen()), "");
}

INSTANTIATE_TEST_SUITE_P(Ends, Teardown, ::testing::Values(EndCase{320, 240, 0}, EndCase{10, 10, 1}));

TEST_F(PursuitWindow, ALaterPaintRedrawsNothingAndTheNextEraseLeavesAStillCopyOfTheSprite) {
    StartSaver();
    RunTicks(2);
    const PursuitPoint old = ThePursuit().pursuer;
    const int oldFrame = ThePursuit().frameIndex;

    // A top-most window over the sprite and the target icon, then gone: the saver's area under it is
    // uncovered and repainted.
    WNDCLASS wc;
    wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProc(h, m, w, l); };
    wc.hInstance = AfxGetInstanceHandle();
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = "PursuitTestCover";
    RegisterClass(&wc);
    const HWND cover = CreateWindowEx(WS_EX_TOPMOST, "PursuitTestCover", "", WS_POPUP, 0, 0, 400, 300, HWND(), HMENU(),
                                      AfxGetInstanceHandle(), nullptr);
    ShowWindow(cover, SW_SHOWNORMAL);
    session.RunUntilIdle();
    ASSERT_EQ(ui().Pixel(200, 150), 0xFFFFFFu) << "the cover did not come above the saver";
    DestroyWindow(cover);
    session.RunUntilIdle();
    EXPECT_EQ(Difference(Pixels(), BlackScreen()), "") << "the uncovered part was redrawn";

    RunTicks(1);
    const PursuitState& s = ThePursuit();
    Screen expected = BlackScreen();
    XorSprite(expected, oldFrame, old.x, old.y);
    XorSprite(expected, s.frameIndex, s.pursuer.x, s.pursuer.y);
    EXPECT_EQ(Difference(Pixels(), expected), "");
}

// A saver daemon's window resized under the running saver (the screen of the daemon display mode): the
// picture stays as it was, so that the next XOR erase leaves nothing behind, and every target chosen
// afterwards lies on the new screen.
TEST_F(PursuitWindow, AScreenThatShrinksKeepsThePictureAndTheNextTargetsLieOnIt) {
    PutSettings("10", "9");
    StartSaver(100, 100);
    RunTicks(3);
    const Screen before = Pixels();
    ui().ResizeScreen(200, 150);
    session.RunUntilIdle();
    RECT client;
    GetClientRect(Saver(), &client);
    EXPECT_EQ(client.right, 200);
    EXPECT_EQ(client.bottom, 150);
    EXPECT_EQ(Difference(Pixels(), before), "") << "nothing is redrawn";

    RunTicks(1);
    const PursuitState& s = ThePursuit();
    ASSERT_EQ(s.caught, 0);
    EXPECT_EQ(Difference(Pixels(), Expected({{IDI_TARGET, {100, 100}}}, true, s.pursuer, s.frameIndex)), "");
    int retargets = 0;
    PursuitPoint last = s.target;
    for (int tick = 0; tick < 20000 && retargets < 8; ++tick) {
        RunTicks(1);
        if (s.target == last) continue;
        last = s.target;
        ++retargets;
        EXPECT_TRUE(s.target.x >= 0 && s.target.x < 200 && s.target.y >= 0 && s.target.y < 150)
            << "target (" << s.target.x << ", " << s.target.y << ")";
    }
    EXPECT_EQ(retargets, 8);
}

// --- the settings it runs with ------------------------------------------------------------------------------

struct DelayCase {
    const char* ini;  // the whole control.ini; null for none
    DWORD interval;  // the timer's interval in virtual milliseconds
};
void PrintTo(const DelayCase& c, std::ostream* os) { *os << (c.ini ? c.ini : "no control.ini"); }

class TimerInterval : public PursuitFixture, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(TimerInterval, TheTimerRunsWithTheDelayAsRead) {
    if (GetParam().ini) PutIni(GetParam().ini);
    const auto model = ModelRun({320, 240}, 9, 13, 3);
    StartSaver();
    RunTicks(3, 300000);
    const DWORD d = GetParam().interval;
    EXPECT_EQ(TickTimes(), (std::vector<DWORD>{d, 2 * d, 3 * d}));
    EXPECT_EQ(ui().Elapsed(), 3 * d) << "the virtual clock moves on to each tick";
    // Each tick moved the pursuer (the step is the default 9).
    EXPECT_EQ(ThePursuit().pursuer, model[2].pursuer);
}

INSTANTIATE_TEST_SUITE_P(Delays, TimerInterval,
                         ::testing::Values(DelayCase{nullptr, 90}, DelayCase{"[Other]\nMiliSecond=5\nDistance=1\n", 90},
                                           DelayCase{"[ScreenSaver.Larko]\nPWProtected=0\n", 90},
                                           DelayCase{"[ScreenSaver.Larko]\nMiliSecond=5\n", 5},
                                           DelayCase{"[ScreenSaver.Larko]\nMiliSecond=500\n", 500},
                                           // 0 would spin: the platform's timer ticks at its 1 ms minimum instead
                                           DelayCase{"[ScreenSaver.Larko]\nMiliSecond=0\n", 1},
                                           // the timer's interval is unsigned 16-bit: -5 is 65531 ms
                                           DelayCase{"[ScreenSaver.Larko]\nMiliSecond=-5\n", 65531},
                                           DelayCase{"[ScreenSaver.Larko]\nMiliSecond=40000\n", 40000},
                                           DelayCase{"[ScreenSaver.Larko]\nMiliSecond=70000\n", 70000 - 65536},
                                           DelayCase{"[ScreenSaver.Larko]\nMiliSecond=abc\n", 90},
                                           DelayCase{"[ScreenSaver.Larko]\nMiliSecond=\n", 90},
                                           DelayCase{"[ScreenSaver.Larko]\nMiliSecond=102abc\n", 102}));

struct StepCase {
    const char* text;
    std::uint16_t step;  // the model's unsigned 16-bit step
};
void PrintTo(const StepCase& c, std::ostream* os) { *os << "Distance=" << c.text; }

class StepDistance : public PursuitFixture, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StepDistance, ThePursuerMovesWithTheStepAsRead) {
    PutSettings("10", GetParam().text);
    const auto model = ModelRun({320, 240}, GetParam().step, 13, 40);
    StartSaver();
    EXPECT_EQ(ThePursuit().stepDistance, GetParam().step);
    for (int k = 0; k < 40; ++k) {
        RunTicks(1);
        const PursuitState& s = ThePursuit();
        ASSERT_EQ(s.pursuer, model[k].pursuer) << "tick " << k + 1;
        ASSERT_EQ(s.frameIndex, model[k].frameIndex) << "tick " << k + 1;
        ASSERT_EQ(s.target, model[k].target) << "tick " << k + 1;
    }
    EXPECT_EQ(TickTimes().back(), 400u);
}

INSTANTIATE_TEST_SUITE_P(Steps, StepDistance,
                         ::testing::Values(StepCase{"9", 9}, StepCase{"0", 0}, StepCase{"1", 1}, StepCase{"400", 400},
                                           StepCase{"-1", 65535}, StepCase{"40000", 40000}, StepCase{"abc", 9}));

TEST_F(PursuitWindow, AStepOfZeroStaysOnItsPointAndAlternatesTheTwoFramesOfOneHeading) {
    PutSettings("10", "0");
    StartSaver();
    std::vector<int> frames;
    for (int k = 0; k < 4; ++k) {
        RunTicks(1);
        EXPECT_EQ(ThePursuit().pursuer, (PursuitPoint{17, 17}));
        frames.push_back(ThePursuit().frameIndex);
        EXPECT_EQ(Difference(Pixels(), Expected({{IDI_TARGET, {320, 240}}}, true, {17, 17}, frames.back())), "");
    }
    EXPECT_EQ(frames, (std::vector<int>{15, 14, 15, 14}));
}

}  // namespace
