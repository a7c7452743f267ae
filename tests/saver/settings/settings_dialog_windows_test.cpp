// The settings dialog and the About box as windows, in configuration mode: the About box's owner, place and
// closing, the settings dialog's owner and place, and both as the screen shows them.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "saver/res/resource.h"
#include "tests/saver/settings/settings_dialog_fixture.h"

namespace config_test {
namespace {

TEST_F(SettingsDialog, AboutOpensAnUnownedBoxCentredOnTheScreenThatEscCloses) {
    HWND settings;
    Then([&] { settings = Front(); });
    Click(IDC_ABOUT_BUTTON);
    Then([&] {
        const HWND about = Front();
        EXPECT_NE(about, settings);
        EXPECT_EQ(Text(about), "Larko");
        EXPECT_FALSE(GetParent(about));
        EXPECT_TRUE(IsWindowEnabled(settings));
        ExpectCentredOnTheScreen(about);
    });
    Press(VK_ESCAPE);
    Then([&] { EXPECT_EQ(Front(), settings); });
    Press('A', /*alt=*/true);
    Then([&] { EXPECT_EQ(Text(Front()), "Larko"); });
    Press(VK_RETURN);  // the About box's OK
    Then([&] { EXPECT_EQ(Front(), settings); });
    Press(VK_ESCAPE);
    RunConfiguration();
    EXPECT_FALSE(IniExists());
}

// The About box has no button: the mouse closes it through its system menu's Close, or a double click on
// the system-menu box.
TEST_F(SettingsDialog, TheAboutBoxClosesWithTheMouseFromItsSystemMenu) {
    HWND settings, about, menu;
    const auto clickSystemMenuBox = [this] {
        RECT rc;
        GetWindowRect(Front(), &rc);
        ui().Click(rc.left + 12, rc.top + 12);
    };
    Then([&] { settings = Front(); });
    Click(IDC_ABOUT_BUTTON);
    Then([&] {
        about = Front();
        ASSERT_NE(about, settings);
        clickSystemMenuBox();
    });
    Then([&] {
        for (HWND w = GetWindow(GetDesktopWindow(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
            char name[16];
            GetClassName(w, name, sizeof name);
            if (std::string(name) == "#32768") menu = w;
        }
        ASSERT_TRUE(menu) << "no menu dropped from the system-menu box";
        EXPECT_EQ(Front(), about);
        RECT rc;
        GetWindowRect(menu, &rc);
        ui().Click(rc.left + 20, rc.bottom - 8);  // Close, the last item
    });
    Then([&] {
        EXPECT_FALSE(IsWindow(about));
        EXPECT_FALSE(IsWindow(menu));
        EXPECT_EQ(Front(), settings);
    });
    Click(IDC_ABOUT_BUTTON);
    Then([&] {
        about = Front();
        clickSystemMenuBox();
        clickSystemMenuBox();
    });
    Then([&] {
        EXPECT_FALSE(IsWindow(about)) << "a double click on the box";
        EXPECT_EQ(Front(), settings);
    });
    Press(VK_ESCAPE);
    RunConfiguration();
    EXPECT_FALSE(IniExists());
}

TEST_F(SettingsDialog, WithoutAnActiveWindowTheDialogIsUnownedAndCentredOnTheScreen) {
    Then([&] {
        EXPECT_FALSE(GetParent(Front()));
        ExpectCentredOnTheScreen(Front());
    });
    Press(VK_ESCAPE);
    RunConfiguration();
}

TEST_F(SettingsDialog, TheWindowActiveAtConfigurationOwnsTheDialogWhichIsCentredOverIt) {
    WNDCLASS wc;
    wc.lpfnWndProc = DefWindowProc;
    wc.hInstance = AfxGetInstanceHandle();
    wc.lpszClassName = "ConfigOwner";
    ASSERT_NE(RegisterClass(&wc), 0);
    const HWND owner = CreateWindow("ConfigOwner", "owner", WS_POPUP | WS_VISIBLE, 40, 30, 400, 300, HWND(), HMENU(),
                                    AfxGetInstanceHandle(), nullptr);
    ASSERT_TRUE(owner);
    SetActiveWindow(owner);
    ASSERT_EQ(GetActiveWindow(), owner);
    Then([&] {
        EXPECT_EQ(GetParent(Front()), owner);
        EXPECT_FALSE(IsWindowEnabled(owner));
        ExpectCentredAt(Front(), 40 + 200, 30 + 150);
    });
    Press(VK_ESCAPE);
    RunConfiguration();
    EXPECT_TRUE(IsWindowEnabled(owner));
    DestroyWindow(owner);
}

// The dialogs as the user sees them, grey as the application sets them: a screen test of the platform's
// drawing as much as of the templates.
TEST_F(SettingsDialog, RendersTheSettingsDialogAndTheAboutBoxOnTheDialogGrey) {
    PutIni(LarkoSection("90", "9", "1"));
    const auto expectGreyFace = [&] {
        RECT rc;
        GetClientRect(Front(), &rc);
        POINT corner{2, static_cast<SHORT>(rc.bottom - 3)};
        ClientToScreen(Front(), &corner);
        EXPECT_EQ(ui().Pixel(corner.x, corner.y), 0xC0C0C0u);
    };
    Then([&] {
        expectGreyFace();
        Screenshot("settings-dialog.png");
    });
    Click(IDC_ABOUT_BUTTON);
    Then([&] {
        expectGreyFace();
        Screenshot("about-box.png");
    });
    Press(VK_ESCAPE);
    Press(VK_ESCAPE);
    RunConfiguration();
}

}  // namespace
}  // namespace config_test
