// The saver window frame's watchdog, run as the whole program on the headless backend: a window that holds
// the activation for more than 15000 ms is closed, the notice before the prompt, across the tick count's wrap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/saver/app/saver_fixture.h"

namespace {

// On a derived window whose timer ticks every millisecond.
class Watchdog : public frame_test::SaverFixture, public ::testing::WithParamInterface<std::uint32_t> {
protected:
    // The parameter goes to the base fixture as the tick count at the start, so each test below
    // runs once from 0 and once from 5001 ms before the wrap.
    Watchdog() : SaverFixture(GetParam()) {}
    void SetUp() override {
        SaverFixture::SetUp();
        // Set before RunProgram creates the main window, which then is a CTickingProbeWnd; the
        // unchecked cast in Ticking() depends on it.
        app.m_pSaverWndClass = RUNTIME_CLASS(CTickingProbeWnd);
    }
    CTickingProbeWnd* Ticking() const { return static_cast<CTickingProbeWnd*>(app.m_pMainWnd); }
    // The saver goes on, unprotected from here, so that the next key ends it.
    void EndUnprotected() {
        // Both calls just queue work, so this has to come before RunProgram. The emptied
        // control.ini drops the password flag, and 'A' then meets no prompt.
        Then([&] {
            EXPECT_TRUE(Dialogs().empty());
            EXPECT_EQ(Front(), Saver());
            EXPECT_FALSE(Ticking()->Closing());
            EXPECT_FALSE(Ticking()->Deactivated());
            PutIni("");
        });
        Press('A');
    }
};

// The steps are queued here and run inside RunProgram, which is why they can hold the locals by
// reference: those outlive the run. A delay counts from the step before it.
TEST_P(Watchdog, ClosesThePromptLeftOpenOnTheFirstTickAfterMoreThan15000ms) {
    ProtectWith("secret");
    HWND prompt;
    DWORD since = 0;
    int activeTicks = 0;
    // A first prompt, cancelled after 10 s: the time runs afresh from the next deactivation.
    Press('A');
    After(10000, [&] { ui().PressKey(VK_ESCAPE); });
    Then([&] { EXPECT_TRUE(Dialogs().empty()); });
    After(100, [&] { ui().PressKey('A'); });
    Then([&] {
        prompt = Front();
        ASSERT_TRUE(IsPrompt(prompt));
        EXPECT_EQ(Ticking()->Activated(), prompt);
        // Taken from the window at the second prompt. Had the time run on from the first, this
        // prompt would be gone at the 14000 ms check, 10000 + 100 + 14000 = 24100 ms after the
        // first came up.
        since = Ticking()->DeactivateTime();
        activeTicks = Ticking()->m_nActiveTicks;
    });
    After(14000, [&] {
        EXPECT_EQ(Ticking()->m_nActiveTicks, activeTicks) << "the saver's own work ran while deactivated";
        EXPECT_EQ(Front(), prompt);
    });
    // 14000 + 2000 = 16000 ms, about a second past the limit, yet just one close is expected,
    // since the prompt goes at the first.
    After(2000, [&] {
        EXPECT_FALSE(IsWindow(prompt));
        const auto closes = SentCloses();
        ASSERT_EQ(closes.size(), 1u);
        EXPECT_EQ(closes[0].hwnd, prompt);
        // Unsigned 32-bit subtraction stays right across the wrap: with since at 0xFFFFFFFF -
        // 5000, a close at tick 10000 gives 15001, the first millisecond over the limit.
        EXPECT_EQ(static_cast<DWORD>(closes[0].time - since), 15001u);
        EXPECT_GT(Ticking()->m_nActiveTicks, activeTicks) << "the saver's own work did not resume";
        EXPECT_EQ(GetFocus(), Saver());
    });
    EndUnprotected();
    EXPECT_EQ(RunProgram("/s"), 0);
    ExpectEndedByTheSaver();
}

TEST_P(Watchdog, ClosesTheNoticeFirstAndThenThePrompt) {
    ProtectWith("secret");
    HWND prompt, notice;
    DWORD since = 0;
    Press('A');
    Type("wrong");
    Press(VK_RETURN);
    Then([&] {
        notice = Front();
        // The notice is owned by the prompt, while the saver's record names the prompt, the window
        // that took the activation from it. Closing the recorded window alone would therefore miss
        // the notice.
        prompt = GetWindow(notice, GW_OWNER);
        ASSERT_TRUE(IsPrompt(prompt));
        EXPECT_EQ(Ticking()->Activated(), prompt);
        since = Ticking()->DeactivateTime();
    });
    After(16000, [&] {
        const auto closes = SentCloses();
        ASSERT_EQ(closes.size(), 2u);
        EXPECT_EQ(closes[0].hwnd, notice);
        EXPECT_EQ(closes[1].hwnd, prompt);
        EXPECT_EQ(static_cast<DWORD>(closes[0].time - since), 15001u);
        EXPECT_EQ(static_cast<DWORD>(closes[1].time - since), 15001u);
        EXPECT_FALSE(IsWindow(notice));
        EXPECT_FALSE(IsWindow(prompt));
    });
    EndUnprotected();
    EXPECT_EQ(RunProgram("/s"), 0);
    ExpectEndedByTheSaver();
}

TEST_P(Watchdog, ADeactivationThatNoWindowTakesLeavesItIdleAndTheAnimationWaits) {
    int activeTicks = 0;
    Then([&] {
        // An lParam of 0 names no window taking the activation, so there is nothing to close
        // however long it lasts; the 20000 ms below are well past the limit.
        SendMessage(Saver(), WM_ACTIVATE, WA_INACTIVE, 0);
        EXPECT_TRUE(Ticking()->Deactivated());
        EXPECT_EQ(Ticking()->Activated(), HWND());
        activeTicks = Ticking()->m_nActiveTicks;
    });
    After(20000, [&] {
        EXPECT_TRUE(SentCloses().empty());
        EXPECT_EQ(Ticking()->m_nActiveTicks, activeTicks);
        SendMessage(Saver(), WM_ACTIVATE, WA_ACTIVE, 0);
        EXPECT_FALSE(Ticking()->Deactivated());
    });
    After(10, [&] { EXPECT_GT(Ticking()->m_nActiveTicks, activeTicks); });
    Press('A');
    EXPECT_EQ(RunProgram("/s"), 0);
    ExpectEndedByTheSaver();
}

// Swallows WM_CLOSE, which DefWindowProc would answer by destroying the window.
LRESULT StubbornWindowProc(HWND h, UINT m, WPARAM w, LPARAM l) { return m == WM_CLOSE ? 0 : DefWindowProc(h, m, w, l); }

TEST_P(Watchdog, AWindowThatStaysOpenIsSentTheCloseAgainOnEveryTick) {
    HWND stubborn;
    DWORD since = 0;
    Then([&] {
        WNDCLASS wc;
        wc.lpfnWndProc = StubbornWindowProc;
        wc.hInstance = AfxGetInstanceHandle();
        wc.lpszClassName = "FrameTestStubborn";
        RegisterClass(&wc);
        stubborn = CreateWindow("FrameTestStubborn", "", WS_POPUP, 0, 0, 10, 10, HWND(), HMENU(),
                                AfxGetInstanceHandle(), nullptr);
        SendMessage(Saver(), WM_ACTIVATE, WA_INACTIVE, MAKELPARAM(stubborn.value, 0));
        EXPECT_EQ(Ticking()->Activated(), stubborn);
        since = Ticking()->DeactivateTime();
    });
    // One tick per millisecond, so 15003 ms leave room for exactly three ticks over the limit.
    After(15003, [&] {
        std::vector<DWORD> after;
        for (const auto& m : SentCloses()) {
            EXPECT_EQ(m.hwnd, stubborn) << "an enabled window is closed alone";
            after.push_back(static_cast<DWORD>(m.time - since));
        }
        EXPECT_EQ(after, (std::vector<DWORD>{15001, 15002, 15003}));
        // It ignores WM_CLOSE, so the test has to destroy it; the activation is then handed back
        // before the key.
        DestroyWindow(stubborn);
        SendMessage(Saver(), WM_ACTIVATE, WA_ACTIVE, 0);
    });
    Press('A');
    EXPECT_EQ(RunProgram("/s"), 0);
    ExpectEndedByTheSaver();
}

// From the start, and with the tick count wrapping past 0xFFFFFFFF while the prompt is up.
INSTANTIATE_TEST_SUITE_P(FxWnd, Watchdog, ::testing::Values(0u, 0xFFFFFFFFu - 5000u),
                         [](const ::testing::TestParamInfo<std::uint32_t>& info) {
                             return std::string(info.param == 0 ? "FromZero" : "AcrossTheWrap");
                         });

}  // namespace
