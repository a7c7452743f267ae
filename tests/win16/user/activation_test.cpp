// Activation and focus: WM_NCACTIVATE then WM_ACTIVATE, a refused deactivation, the program's activation,
// the owner taking over, and disabled windows.
#include <gtest/gtest.h>

#include "sample_window.h"

using namespace win16::testing;

// Follows activation and focus between windows through the messages they receive. A test builds
// its windows in a SampleSession, clears the messages of the setup, makes one change, then checks
// the recorded messages and the active and focused window. SampleBehaviour lets a window refuse
// deactivation or run code inside its message handler. Input and focus changes from outside come
// through the session's backend and take effect once the session runs.
TEST(SetActiveWindow, DeactivatesTheOldWindowThenActivatesTheNew) {
    SampleSession session;
    HWND a = session.Popup(0, 0, 100, 100, WS_POPUP | WS_VISIBLE);
    HWND b = session.Popup(200, 0, 100, 100);
    // Shown without activation, so a is still the active window when SetActiveWindow is called and
    // is what that call returns.
    ShowWindow(b, SW_SHOWNOACTIVATE);
    session.ClearMessages();
    EXPECT_EQ(SetActiveWindow(b), a);
    std::vector<std::pair<HWND, UINT>> seq;
    for (const auto& m : session.Messages())
        if (m.message == WM_NCACTIVATE || m.message == WM_ACTIVATE || m.message == WM_SETFOCUS ||
            m.message == WM_KILLFOCUS)
            seq.push_back({m.hwnd, m.message});
    // The old window is told first, the new one next, and the focus moves only after both
    // activation pairs.
    EXPECT_EQ(seq, (std::vector<std::pair<HWND, UINT>>{{a, WM_NCACTIVATE},
                                                       {a, WM_ACTIVATE},
                                                       {b, WM_NCACTIVATE},
                                                       {b, WM_ACTIVATE},
                                                       {a, WM_KILLFOCUS},
                                                       {b, WM_SETFOCUS}}));
    for (const auto& m : session.Messages()) {
        if (m.message != WM_ACTIVATE) continue;
        if (m.hwnd == a) {
            EXPECT_EQ(m.wParam, WA_INACTIVE);
            // The low word of lParam names the other window of the change: the one coming in for
            // a, the one going out for b.
            EXPECT_EQ(LOWORD(m.lParam), b.value);
        } else {
            EXPECT_EQ(m.wParam, WA_ACTIVE);
            EXPECT_EQ(LOWORD(m.lParam), a.value);
        }
    }
}

TEST(SetActiveWindow, RefusedDeactivationKeepsTheWindowActive) {
    SampleSession session;
    HWND saver = session.Popup(0, 0, 640, 480, WS_POPUP | WS_VISIBLE, WS_EX_TOPMOST);
    // Set before the second window is made, because creating a visible popup already tries to
    // activate it.
    SampleBehaviour().refuseDeactivation = true;
    session.ClearMessages();
    HWND other = session.Popup(10, 10, 100, 100, WS_POPUP | WS_VISIBLE);
    EXPECT_EQ(GetActiveWindow(), saver);
    EXPECT_EQ(GetFocus(), saver);
    // The refusal is the answer to WM_NCACTIVATE, so WM_ACTIVATE does not follow and the other
    // window hears nothing at all.
    EXPECT_EQ(session.MessageIdsTo(saver, {WM_NCACTIVATE, WM_ACTIVATE}), std::vector<UINT>{WM_NCACTIVATE});
    EXPECT_EQ(session.MessageIdsTo(other, {WM_NCACTIVATE, WM_ACTIVATE}), std::vector<UINT>{});
    EXPECT_FALSE(SetActiveWindow(other));
    EXPECT_EQ(GetActiveWindow(), saver);
    // Once the window lets go, the other one takes the activation.
    SampleBehaviour().refuseDeactivation = false;
    EXPECT_EQ(SetActiveWindow(other), saver);
    EXPECT_EQ(GetActiveWindow(), other);
}

TEST(DestroyWindow, ActiveWindowGivesTheActivationToItsOwner) {
    SampleSession session;
    HWND owner = session.Popup(0, 0, 640, 480, WS_POPUP | WS_VISIBLE);
    // Created after the owner, so that the owner has a rival when the dialog goes; ownership has
    // to win.
    HWND other = session.Popup(0, 0, 50, 50, WS_POPUP | WS_VISIBLE);
    HWND dialog = session.Popup(100, 100, 200, 100, WS_POPUP | WS_VISIBLE, 0, owner);
    ASSERT_EQ(GetActiveWindow(), dialog);
    DestroyWindow(dialog);
    EXPECT_EQ(GetActiveWindow(), owner);
    EXPECT_EQ(GetFocus(), owner);
    DestroyWindow(owner);
    EXPECT_EQ(GetActiveWindow(), other) << "then the next top-level window";
}

TEST(EnableWindow, ModalOwnerIsDisabledAndGetsNoInput) {
    SampleSession session;
    HWND owner = session.Popup(0, 0, 640, 480, WS_POPUP | WS_VISIBLE);
    session.RunUntilIdle();
    // Returns whether the window was disabled before: FALSE here, and TRUE for the call that
    // enables it again below.
    EXPECT_FALSE(EnableWindow(owner, FALSE));
    EXPECT_FALSE(IsWindowEnabled(owner));
    EXPECT_FALSE(GetFocus()) << "the focus leaves a disabled window";
    session.ClearMessages();
    session.Backend().MoveMouse(10, 10);
    session.Backend().Click(20, 20);
    session.Backend().PressKey('A');
    session.RunUntilIdle();
    // Move, click and key must all be dropped, not held back until the window is enabled.
    EXPECT_TRUE(session.MessagesTo(owner).empty());
    EXPECT_FALSE(SetFocus(owner));
    EXPECT_TRUE(EnableWindow(owner, TRUE));
    EXPECT_TRUE(IsWindowEnabled(owner));
}

// WM_ACTIVATEAPP comes last when the focus leaves the program and first when it returns, so the
// two sequences mirror each other.
TEST(FocusLost, TellsTheProgramItLostTheActivation) {
    SampleSession session;
    HWND hwnd = session.Popup(0, 0, 640, 480, WS_POPUP | WS_VISIBLE);
    session.RunUntilIdle();
    session.ClearMessages();
    session.Backend().LoseFocus();
    session.RunUntilIdle();
    EXPECT_EQ(session.MessageIdsTo(hwnd, {WM_NCACTIVATE, WM_ACTIVATE, WM_ACTIVATEAPP}),
              (std::vector<UINT>{WM_NCACTIVATE, WM_ACTIVATE, WM_ACTIVATEAPP}));
    EXPECT_EQ(session.MessagesTo(hwnd).back().message, WM_ACTIVATEAPP);
    EXPECT_EQ(session.MessagesTo(hwnd).back().wParam, FALSE);
    EXPECT_FALSE(GetActiveWindow());
    session.ClearMessages();
    session.Backend().GainFocus();
    session.RunUntilIdle();
    EXPECT_EQ(GetActiveWindow(), hwnd);
    EXPECT_EQ(session.MessageIdsTo(hwnd, {WM_ACTIVATEAPP, WM_NCACTIVATE, WM_ACTIVATE}),
              (std::vector<UINT>{WM_ACTIVATEAPP, WM_NCACTIVATE, WM_ACTIVATE}));
}

TEST(FocusLost, ARefusingWindowStaysActiveAndStillHearsOfIt) {
    SampleSession session;
    HWND hwnd = session.Popup(0, 0, 640, 480, WS_POPUP | WS_VISIBLE, WS_EX_TOPMOST);
    SampleBehaviour().refuseDeactivation = true;
    session.ClearMessages();
    session.Backend().LoseFocus();
    session.RunUntilIdle();
    // WM_ACTIVATE is missing because the window refused, but WM_ACTIVATEAPP still arrives: a
    // refusal keeps the window active and does not hide the loss from it.
    EXPECT_EQ(session.MessageIdsTo(hwnd, {WM_NCACTIVATE, WM_ACTIVATE, WM_ACTIVATEAPP}),
              (std::vector<UINT>{WM_NCACTIVATE, WM_ACTIVATEAPP}));
    EXPECT_EQ(GetActiveWindow(), hwnd);
}

TEST(SetFocus, KillFocusThenSetFocusWithTheOtherWindow) {
    SampleSession session;
    HWND top = session.Popup(0, 0, 200, 200, WS_POPUP | WS_VISIBLE);
    HWND c1 = session.Child(top, 0, 0, 10, 10, 1);
    HWND c2 = session.Child(top, 20, 0, 10, 10, 2);
    SetFocus(c1);
    session.ClearMessages();
    EXPECT_EQ(SetFocus(c2), c1);
    ASSERT_EQ(session.Messages().size(), 2u);
    EXPECT_EQ(session.Messages()[0].hwnd, c1);
    EXPECT_EQ(session.Messages()[0].message, WM_KILLFOCUS);
    // Each of the two messages carries the other window in wParam.
    EXPECT_EQ(session.Messages()[0].wParam, c2.value);
    EXPECT_EQ(session.Messages()[1].hwnd, c2);
    EXPECT_EQ(session.Messages()[1].message, WM_SETFOCUS);
    EXPECT_EQ(session.Messages()[1].wParam, c1.value);
    EnableWindow(c2, FALSE);
    // Disabling the focused child leaves no window with the focus; it does not pass to the parent.
    EXPECT_FALSE(GetFocus());
}

// The saver's road through a password prompt: deactivation refused until a close is under way, a modal
// loop inside a handler that keeps the saver's timer ticking while its owner is disabled, and the
// activation back on the saver once the prompt goes.
TEST(ModalLoop, PromptOverARefusingSaverKeepsTicksAndGivesTheActivationBack) {
    SampleSession s;
    HWND saver = s.Popup(0, 0, 640, 480, WS_POPUP | WS_VISIBLE, WS_EX_TOPMOST);
    s.RunUntilIdle();
    SetTimer(saver, 1, 90, nullptr);
    SampleBehaviour().refuseDeactivation = true;
    HWND prompt;
    int ticksDuringPrompt = 0;
    bool inPrompt = false;
    // The handler captures locals by reference, and the inner loop below dispatches messages that
    // come back into it. The tick is counted before the early return, since the saver's WM_TIMER
    // would otherwise leave at the next line.
    SampleBehaviour().onMessage = [&](HWND hwnd, UINT msg, WPARAM, LPARAM) {
        if (hwnd == saver && msg == WM_TIMER && inPrompt) ++ticksDuringPrompt;
        if (hwnd != saver || msg != WM_KEYDOWN || inPrompt) return;
        // Keeps a further key from opening a second prompt while the inner loop runs.
        inPrompt = true;
        // Must come before the prompt is created, or the saver would refuse and stay active.
        SampleBehaviour().refuseDeactivation = false;  // a close is under way
        EnableWindow(saver, FALSE);
        prompt = s.Popup(200, 200, 200, 100, WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, saver);
        EXPECT_EQ(GetActiveWindow(), prompt);
        MSG m;
        while (IsWindow(prompt) && GetMessage(&m, HWND(), 0, 0)) {
            // Time is looked at only when a message has arrived; the saver's 90 ms timer keeps
            // them coming, so the loop does not wait forever.
            if (GetTickCount() >= 1000) {
                // The saver is enabled before the prompt goes, so that it can take the activation
                // and the focus as the owner.
                EnableWindow(saver, TRUE);
                DestroyWindow(prompt);
                break;
            }
            TranslateMessage(&m);
            DispatchMessage(&m);
        }
        SampleBehaviour().refuseDeactivation = true;
        inPrompt = false;
    };
    s.Backend().PressKey('A');
    // Long enough for the inner loop to reach its end at 1000 ms and for the outer handler to
    // return.
    s.RunFor(2000);
    EXPECT_FALSE(IsWindow(prompt));
    // 1000 ms hold 11 full periods of 90 ms, so 9 leaves room for time spent before the prompt
    // opened.
    EXPECT_GE(ticksDuringPrompt, 9);
    EXPECT_EQ(GetActiveWindow(), saver);
    EXPECT_EQ(GetFocus(), saver);
    bool deactivatedForPrompt = false;
    // Looks for the saver's deactivation that names the prompt, which proves that the activation
    // really moved and came back.
    for (const auto& m : s.Messages())
        if (m.hwnd == saver && m.message == WM_ACTIVATE && m.wParam == WA_INACTIVE && LOWORD(m.lParam) == prompt.value)
            deactivatedForPrompt = true;
    EXPECT_TRUE(deactivatedForPrompt);
}
