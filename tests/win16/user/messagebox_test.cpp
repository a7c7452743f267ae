// Tests of MessageBox: its buttons and answers, Enter and Esc, the owner, the icon, the layout.
#include <gtest/gtest.h>

#include <string>

#include "tests/win16/user/dialog_fixture.h"

namespace dialog_test {
namespace {

using MessageBoxTest = DialogFixture;

// MessageBox does not return until it is answered, so each test first gives Script a step to run
// while the box is open. The step finds the box with GetActiveWindow, measures it where needed and
// then presses a key or clicks to end it. What it measures goes into locals captured by reference,
// which are checked after MessageBox returns, along with its result where that matters.
TEST_F(MessageBoxTest, AnswersByKeyAndButton) {
    struct Case {
        const char* what;
        UINT style;
        std::function<void(MessageBoxTest&)> act;
        int expected;
    };
    const std::vector<Case> cases = {
        {"Enter on OK", MB_OK, [](MessageBoxTest& t) { t.ui().PressKey(VK_RETURN); }, IDOK},
        {"Esc on OK", MB_OK | MB_ICONSTOP, [](MessageBoxTest& t) { t.ui().PressKey(VK_ESCAPE); }, IDOK},
        {"Esc on OK/Cancel", MB_OKCANCEL, [](MessageBoxTest& t) { t.ui().PressKey(VK_ESCAPE); }, IDCANCEL},
        {"Tab then Enter on OK/Cancel", MB_OKCANCEL,
         [](MessageBoxTest& t) {
             // Tab moves the focus from OK to Cancel, and Enter presses the button that has the
             // focus.
             t.ui().PressKey(VK_TAB);
             t.ui().PressKey(VK_RETURN);
         },
         IDCANCEL},
        {"Esc is ignored by Yes/No, then No", MB_YESNO | MB_ICONQUESTION,
         [](MessageBoxTest& t) {
             // A Yes/No box has no Cancel for Esc to answer. The result IDNO shows that the box
             // was still open for the Alt+N that follows.
             t.ui().PressKey(VK_ESCAPE);
             t.ui().PressKey('N', true);
         },
         IDNO},
        {"click on Yes", MB_YESNO,
         [](MessageBoxTest& t) {
             POINT p = t.CentreOf(GetDlgItem(GetActiveWindow(), IDYES));
             t.ui().Click(p.x, p.y);
         },
         IDYES},
    };
    for (const Case& c : cases) {
        // Must come before MessageBox, which blocks.
        Script({[&] { c.act(*this); }});
        EXPECT_EQ(MessageBox(HWND{}, "Some text", "Caption", c.style), c.expected) << c.what;
    }
}

TEST_F(MessageBoxTest, DisablesItsOwnerAndIsCentredOnTheScreen) {
    WNDCLASS wc;
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "MessageBoxOwner";
    RegisterClass(&wc);
    HWND owner = CreateWindow("MessageBoxOwner", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, HWND{}, HMENU{},
                              win16::ProgramInstance(), nullptr);
    // Starts as the opposite of what is expected, so a step that never ran would fail the test.
    bool ownerEnabled = true;
    RECT box{};
    HWND boxOwner{};
    std::string caption;
    Script({[&] {
        HWND b = GetActiveWindow();
        ownerEnabled = IsWindowEnabled(owner) != 0;
        GetWindowRect(b, &box);
        // For an owned popup GetParent gives the owner.
        boxOwner = GetParent(b);
        char text[64];
        GetWindowText(b, text, sizeof text);
        caption = text;
        ui().PressKey(VK_RETURN);
    }});
    EXPECT_EQ(MessageBox(owner, "The values do not match.\n\nTry again.", "", MB_OK | MB_ICONSTOP), IDOK);
    EXPECT_FALSE(ownerEnabled);
    // The owner is disabled only while the box is open.
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(boxOwner, owner);
    EXPECT_EQ(caption, "");
    // The middle of the 640 x 480 screen, not of the owner, whose middle is (50, 50). One pixel is
    // allowed for rounding.
    EXPECT_NEAR((box.left + box.right) / 2, 320, 1);
    EXPECT_NEAR((box.top + box.bottom) / 2, 240, 1);
}

// Of two monitors side by side, the box opens in the middle of the primary one, as wide as that one allows.
TEST_F(MessageBoxTest, OpensOnThePrimaryMonitorAndWrapsToItsWidth) {
    // The primary monitor is the right half, x 320 to 640, so its middle is 320 + 160 = 480.
    ui().SetPrimaryMonitor({320, 0, 640, 480});
    std::string long_text;
    // 200 characters without a line break, so the box must wrap them itself to stay within 320
    // pixels.
    for (int i = 0; i < 40; ++i) long_text += "word ";
    RECT box{};
    Script({[&] {
        GetWindowRect(GetActiveWindow(), &box);
        ui().PressKey(VK_RETURN);
    }});
    MessageBox(HWND{}, long_text.c_str(), "", MB_OK);
    EXPECT_NEAR((box.left + box.right) / 2, 480, 1);
    EXPECT_NEAR((box.top + box.bottom) / 2, 240, 1);
    EXPECT_GE(box.left, 320);
    EXPECT_LE(box.right, 640);
}

TEST_F(MessageBoxTest, GrowsWithItsTextAndWrapsLongLines) {
    RECT small{}, tall{};
    Script({[&] {
        GetWindowRect(GetActiveWindow(), &small);
        ui().PressKey(VK_RETURN);
    }});
    MessageBox(HWND{}, "Short", "", MB_OK);
    std::string long_text;
    for (int i = 0; i < 40; ++i) long_text += "word ";
    Script({[&] {
        GetWindowRect(GetActiveWindow(), &tall);
        ui().PressKey(VK_RETURN);
    }});
    MessageBox(HWND{}, long_text.c_str(), "", MB_OK);
    // The long text has to grow the box both ways: wider than for "Short", and taller because it
    // wraps before passing the screen's 640 pixels.
    EXPECT_GT(tall.bottom - tall.top, small.bottom - small.top);
    EXPECT_GT(tall.right - tall.left, small.right - small.left);
    EXPECT_LE(tall.right - tall.left, 640);
}

TEST_F(MessageBoxTest, ShowsTheIconItsStyleNames) {
    // Only the stop box has red in it (the hand icon's circle).
    auto hasRed = [&] {
        RECT rc;
        GetWindowRect(GetActiveWindow(), &rc);
        // Reads the screen itself, so this works only while the box is showing; it stops at the
        // first pixel of pure red.
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x)
                if (ui().Pixel(x, y) == 0xFF0000u) return true;
        return false;
    };
    // Each starts as the opposite of its expected value, so a step that did not run cannot pass.
    bool stopRed = false, plainRed = true;
    Script({[&] {
        stopRed = hasRed();
        ui().PressKey(VK_RETURN);
    }});
    MessageBox(HWND{}, "Stop", "", MB_OK | MB_ICONSTOP);
    Script({[&] {
        plainRed = hasRed();
        ui().PressKey(VK_RETURN);
    }});
    // The box without an icon shows that the red comes from the icon and not from the frame, text
    // or button.
    MessageBox(HWND{}, "Plain", "", MB_OK);
    EXPECT_TRUE(stopRed);
    EXPECT_FALSE(plainRed);
}

}  // namespace
}  // namespace dialog_test
