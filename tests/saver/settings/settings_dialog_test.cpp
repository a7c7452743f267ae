// The settings dialog in configuration mode, driven through the real input path: what the fields show, what
// the scroll arrows and the password option do, and what OK and Cancel leave in control.ini (the dialogs as
// windows: settings_dialog_windows_test.cpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "saver/password/change_password.h"
#include "saver/res/resource.h"
#include "saver/settings/setting_dlg.h"
#include "tests/saver/settings/settings_dialog_fixture.h"
#include "tests/support/win16/kernel/new_file_text.h"
#include "win16/kernel/file_update.h"

namespace config_test {
namespace {

// With no control.ini the fields come from the read's defaults. The button that sets a password
// follows the flag, off by default, hence disabled.
TEST_F(SettingsDialog, WithoutStoredSettingsShowsTheDefaultsAndCancelCreatesNoFile) {
    Then([&] {
        EXPECT_EQ(settingDialogCaption(), "Setting");
        EXPECT_EQ(ItemText(IDC_DELAY_FIELD), "90");
        EXPECT_EQ(ItemText(IDC_DISTANCE_FIELD), "9");
        EXPECT_FALSE(Checked());
        EXPECT_FALSE(Enabled(IDC_SET_PASSWORD_BUTTON));
        EXPECT_TRUE(HasFocus(IDOK));
    });
    Press(VK_ESCAPE);
    RunConfiguration();
    EXPECT_FALSE(IniExists());
}

// Every command line but the saver switch opens the settings, older Windows' change-password request "/a"
// among them: the password is changed through the dialog's "&Set Password...".
TEST_F(SettingsDialog, EveryCommandLineButTheSaverSwitchOpensTheSettings) {
    // "/about" shows that a switch merely starting with /a gets no special treatment, and " /s"
    // that a blank before the saver switch keeps it from being taken as one.
    for (const char* text : {"", "/a", "/A", "-a x", "/c", "/about", "a", " /s", "--"}) {
        // m_lpCmdLine points at this buffer, which must stay alive through RunConfiguration; 16
        // bytes hold the longest text, /about, with its terminator.
        char line[16];
        std::snprintf(line, sizeof line, "%s", text);
        app.m_lpCmdLine = line;
        Then([text] { EXPECT_EQ(Text(Front()), "Setting") << '"' << text << '"'; });
        Press(VK_ESCAPE);
        RunConfiguration();
    }
    EXPECT_FALSE(IniExists());
}

// The settings dialog, then Change Password on top of it, then back: Esc discards the settings,
// but the password was already written when Change Password was confirmed.
TEST_F(SettingsDialog, SlashAChangesThePasswordThroughSetPassword) {
    PutIni(LarkoSection("90", "9", "1"));
    char line[] = "/a";
    app.m_lpCmdLine = line;
    Then([&] { EXPECT_EQ(Text(Front()), "Setting"); });
    Click(IDC_SET_PASSWORD_BUTTON);
    Then([&] {
        EXPECT_EQ(Text(Front()), "Change Password");
        EXPECT_TRUE(HasFocus(IDC_NEW_FIELD));
    });
    // The two entries differ in case alone and are accepted as a match, so the comparison ignores
    // case.
    Type("ab");
    Press(VK_TAB);
    Type("AB");
    Press(VK_RETURN);
    Then([&] { EXPECT_EQ(Text(Front()), "Setting"); });
    Press(VK_ESCAPE);
    RunConfiguration();
    // The missing [ScreenSaver] section is appended after the saver's own, which keeps its bytes.
    EXPECT_EQ(Ini(), LarkoSection("90", "9", "1") + "[ScreenSaver]\nPassword=" + Encoded("AB") + "\n");
    EXPECT_EQ(GetActiveWindow(), HWND()) << "a window is left open";
}

// One arrow click (or none) on a bar, then OK: the field and the written value.
struct ArrowCase {
    const char* what;
    const char* storedDelay;
    const char* storedDistance;
    int bar;  // 0: no click
    bool up;
    const char* shown;  // in the bar's field after the click
    const char* delayWritten;
    const char* distanceWritten;
    // googletest finds this by argument-dependent lookup and prints the case's description in a
    // failure instead of its raw bytes.
    friend void PrintTo(const ArrowCase& c, std::ostream* os) { *os << c.what; }
};

class ScrollArrows : public SettingsDialog, public ::testing::WithParamInterface<ArrowCase> {};

// The step is added first and the result then brought into range, 10 to 200 by 10 for the delay
// and 1 to 20 by 1 for the distance. So 5 up gives 15, not 20; 5 down gives -5, raised to 10; 500
// down gives 490, cut to 200; distance -3 up gives -2, raised to 1.
TEST_P(ScrollArrows, StepTheValueWithinTheBarsRangeAndOkWritesWhatTheFieldsShow) {
    const ArrowCase& c = GetParam();
    PutIni(LarkoSection(c.storedDelay, c.storedDistance, "0"));
    if (c.bar != 0) {
        ClickArrow(c.bar, c.up);
        Then([&] { EXPECT_EQ(ItemText(c.bar == IDC_DELAY_BAR ? IDC_DELAY_FIELD : IDC_DISTANCE_FIELD), c.shown); });
    } else {
        // Without a click the fields show the stored values even when out of range, and OK writes
        // them back unchanged: 5 and 30 stay 5 and 30.
        Then([&] {
            EXPECT_EQ(ItemText(IDC_DELAY_FIELD), c.storedDelay);
            EXPECT_EQ(ItemText(IDC_DISTANCE_FIELD), c.storedDistance);
        });
    }
    Press(VK_RETURN);
    RunConfiguration();
    EXPECT_EQ(Ini(), LarkoSection(c.delayWritten, c.distanceWritten, "0"));
}

INSTANTIATE_TEST_SUITE_P(
    SettingsDialog, ScrollArrows,
    ::testing::Values(ArrowCase{"untouched out-of-range values are written back", "5", "30", 0, false, "", "5", "30"},
                      ArrowCase{"5 up", "5", "9", IDC_DELAY_BAR, true, "15", "15", "9"},
                      ArrowCase{"5 down stops at the bottom", "5", "9", IDC_DELAY_BAR, false, "10", "10", "9"},
                      ArrowCase{"500 up", "500", "9", IDC_DELAY_BAR, true, "200", "200", "9"},
                      ArrowCase{"500 down", "500", "9", IDC_DELAY_BAR, false, "200", "200", "9"},
                      ArrowCase{"200 up stays", "200", "9", IDC_DELAY_BAR, true, "200", "200", "9"},
                      ArrowCase{"10 down stays", "10", "9", IDC_DELAY_BAR, false, "10", "10", "9"},
                      ArrowCase{"90 up by 10", "90", "9", IDC_DELAY_BAR, true, "100", "100", "9"},
                      ArrowCase{"95 down by 10", "95", "9", IDC_DELAY_BAR, false, "85", "85", "9"},
                      ArrowCase{"distance 9 up by 1", "90", "9", IDC_DISTANCE_BAR, true, "10", "90", "10"},
                      ArrowCase{"distance 9 down by 1", "90", "9", IDC_DISTANCE_BAR, false, "8", "90", "8"},
                      ArrowCase{"distance 20 up stays", "90", "20", IDC_DISTANCE_BAR, true, "20", "90", "20"},
                      ArrowCase{"distance 1 down stays", "90", "1", IDC_DISTANCE_BAR, false, "1", "90", "1"},
                      ArrowCase{"distance -3 up comes into range", "90", "-3", IDC_DISTANCE_BAR, true, "1", "90", "1"}),
    [](const ::testing::TestParamInfo<ArrowCase>& info) { return "case" + std::to_string(info.index); });

TEST_F(SettingsDialog, ArrowsStepThroughTheWholeRangeAndStopAtItsEnds) {
    PutIni(LarkoSection("190", "19", "0"));
    // 190 reaches 200 on the first click and stays there for the other two.
    for (int i = 0; i < 3; ++i) ClickArrow(IDC_DELAY_BAR, true);
    Then([&] { EXPECT_EQ(ItemText(IDC_DELAY_FIELD), "200"); });
    // From 200, 19 clicks reach 10 and the twentieth changes nothing.
    for (int i = 0; i < 20; ++i) ClickArrow(IDC_DELAY_BAR, false);
    Then([&] { EXPECT_EQ(ItemText(IDC_DELAY_FIELD), "10"); });
    // Up again from the end: 10 becomes 20, so the click beyond the end was not stored up. The
    // distance goes 19, 20, 20.
    ClickArrow(IDC_DELAY_BAR, true);
    ClickArrow(IDC_DISTANCE_BAR, true);
    ClickArrow(IDC_DISTANCE_BAR, true);
    Then([&] {
        EXPECT_EQ(ItemText(IDC_DELAY_FIELD), "20");
        EXPECT_EQ(ItemText(IDC_DISTANCE_FIELD), "20");
    });
    Click(IDOK);
    RunConfiguration();
    EXPECT_EQ(Ini(), LarkoSection("20", "20", "0"));
}

// On by mouse, off by Alt+P: the two changes cancel out, so OK writes the flag as 0 again.
TEST_F(SettingsDialog, ThePasswordOptionTogglesTheFlagAndSetPasswordFollowsIt) {
    PutIni(LarkoSection("90", "9", "0"));
    Click(IDC_PASSWORD_CHECK);
    Then([&] {
        EXPECT_TRUE(Checked());
        EXPECT_TRUE(Enabled(IDC_SET_PASSWORD_BUTTON));
    });
    Press('P', /*alt=*/true);
    Then([&] {
        EXPECT_FALSE(Checked());
        EXPECT_FALSE(Enabled(IDC_SET_PASSWORD_BUTTON));
    });
    Press(VK_RETURN);
    RunConfiguration();
    EXPECT_EQ(Ini(), LarkoSection("90", "9", "0"));
}

TEST_F(SettingsDialog, ASetFlagOpensWithTheMarkAndOneClickClearsIt) {
    PutIni(LarkoSection("90", "9", "1"));
    Then([&] {
        EXPECT_TRUE(Checked());
        EXPECT_TRUE(Enabled(IDC_SET_PASSWORD_BUTTON));
    });
    // If the dialog opened with mark and flag out of step, this click would write 1 instead of 0.
    Click(IDC_PASSWORD_CHECK);
    Click(IDOK);
    RunConfiguration();
    EXPECT_EQ(Ini(), LarkoSection("90", "9", "0"));
}

TEST_F(SettingsDialog, OkRewritesTheThreeKeysAndKeepsEveryOtherByte) {
    // CRLF line ends, a comment inside the section and a foreign key are there to show up any line
    // that gets rebuilt rather than edited in place.
    const std::string before =
        "; Larko test file\r\n"
        "[ScreenSaver]\r\n"
        "Password=ABC\r\n"
        "\r\n"
        "[ScreenSaver.Larko]\r\n"
        "; delay in ms\r\n"
        "MiliSecond=5\r\n"
        "Distance=9\r\n"
        "PWProtected=0\r\n"
        "Other=keep\r\n"
        "\r\n"
        "[Desktop]\r\n"
        "Pattern=(None)\r\n";
    PutIni(before);
    ClickArrow(IDC_DELAY_BAR, true);
    Click(IDC_PASSWORD_CHECK);
    Press(VK_RETURN);
    RunConfiguration();
    std::string after = before;
    // 12 and 13 are the lengths of the two replaced texts. Distance is written too but stays 9, so
    // it needs no replacement.
    after.replace(after.find("MiliSecond=5"), 12, "MiliSecond=15");
    after.replace(after.find("PWProtected=0"), 13, "PWProtected=1");
    EXPECT_EQ(Ini(), after);
}

TEST_F(SettingsDialog, OkWithoutTheSectionAddsAllThreeKeys) {
    PutIni("[Desktop]\nPattern=(None)\n");
    Press(VK_RETURN);
    RunConfiguration();
    EXPECT_EQ(IniValue("ScreenSaver.Larko", "MiliSecond"), "90");
    EXPECT_EQ(IniValue("ScreenSaver.Larko", "Distance"), "9");
    EXPECT_EQ(IniValue("ScreenSaver.Larko", "PWProtected"), "0");
    // rfind with position 0 tests for a prefix: the old text must still open the file, whatever is
    // appended.
    EXPECT_EQ(Ini().rfind("[Desktop]\nPattern=(None)\n", 0), 0u);
}

TEST_F(SettingsDialog, CancelInAnyFormWritesNothing) {
    const std::string before = "; mine\n" + LarkoSection("50", "5", "0") + "[Other]\nx=1\n";
    struct Way {
        const char* what;
        std::function<void()> cancel;
    };
    const std::vector<Way> ways = {
        {"the Cancel button", [this] { Click(IDCANCEL); }},
        {"Esc", [this] { Press(VK_ESCAPE); }},
        {"Alt+F4", [this] { Press(VK_F4, /*alt=*/true); }},
    };
    for (const Way& way : ways) {
        // The ways share one fixture, so each starts from the same file. The three settings are
        // then changed, 50 to 60, 5 to 4 and the flag to 1, so that a stray write would show.
        PutIni(before);
        ClickArrow(IDC_DELAY_BAR, true);
        ClickArrow(IDC_DISTANCE_BAR, false);
        Click(IDC_PASSWORD_CHECK);
        way.cancel();
        RunConfiguration();
        EXPECT_EQ(Ini(), before) << way.what;
    }
}

TEST_F(SettingsDialog, AFailedWriteIsReportedAndTheDialogStaysOpenForAnotherTry) {
    const std::string before = LarkoSection("90", "9", "0");
    PutIni(before);
    // Takes effect at once, before the queued steps run in RunConfiguration, so the dialog opens
    // on a file it can read but not write.
    MakeIniReadOnly(true);
    ClickArrow(IDC_DELAY_BAR, true);
    Press(VK_RETURN);
    Then([&] {
        const Box box = FrontBox();
        EXPECT_EQ(box.caption, "Setting");
        EXPECT_EQ(box.text,
                  "The settings could not be saved in control.ini.\n\n"
                  "Check that the file and its folder can be written, then try again.");
        EXPECT_TRUE(box.icon);
    });
    Press(VK_RETURN);  // closes the box
    // Back in the settings dialog, the edited 100 is still in the field while the file has 90.
    // Making the file writable here lets the next OK succeed without entering anything again.
    Then([&] {
        EXPECT_EQ(Text(Front()), "Setting");
        EXPECT_EQ(ItemText(IDC_DELAY_FIELD), "100");
        EXPECT_EQ(Ini(), before);
        MakeIniReadOnly(false);
    });
    Press(VK_RETURN);
    RunConfiguration();
    EXPECT_EQ(Ini(), LarkoSection("100", "9", "0"));
}

// Another program holding the writers' lock beside control.ini for longer than any save takes: OK waits a
// bounded while with the dialog painting meanwhile, then says that the settings could not be saved, the file as
// it was; once the lock is let go, the next OK saves.
TEST_F(SettingsDialog, ALockHeldElsewhereFailsTheSaveAfterABoundedWaitWithTheDialogPainting) {
    const std::string before = LarkoSection("90", "9", "0");
    PutIni(before);
    // Declared outside the steps so that the lock stays held from the step that takes it until the
    // one that resets the pointer, which releases it.
    std::unique_ptr<win16::FileLock> elsewhere;
    HWND settings;
    ClickArrow(IDC_DELAY_BAR, true);
    Then([&] {
        settings = Front();
        // The lock file lies in the directory of control.ini itself. held() is asserted next
        // because without the lock the save would succeed and the test would prove nothing.
        elsewhere = std::make_unique<win16::FileLock>(std::filesystem::path(IniPath()).parent_path().string(),
                                                      ".control.ini.lock");
        ASSERT_TRUE(elsewhere->held());
        // In one step with the key, so that only the wait can paint the dialog before the save's answer.
        InvalidateRect(settings, nullptr, TRUE);
        // Drops what came before, so that a WM_PAINT found later belongs to the wait and not to
        // the dialog's opening.
        session.ClearMessages();
        ui().PressKey(VK_RETURN, false, false);
    });
    Then([&] {
        const Box box = FrontBox();
        EXPECT_EQ(box.text,
                  "The settings could not be saved in control.ini.\n\n"
                  "Check that the file and its folder can be written, then try again.");
        EXPECT_EQ(Ini(), before);
        const auto& messages = session.Messages();
        // First paint of the settings dialog and first message to the box, compared by position.
        // If no paint was recorded, painted is end() and the comparison fails.
        const auto painted = std::find_if(messages.begin(), messages.end(),
                                          [&](const auto& m) { return m.hwnd == settings && m.message == WM_PAINT; });
        const auto boxCame =
            std::find_if(messages.begin(), messages.end(), [&](const auto& m) { return m.hwnd == Front(); });
        EXPECT_TRUE(painted < boxCame) << "the dialog was not painted while the save waited";
    });
    Press(VK_RETURN);  // closes the box
    // A step of its own, run after the box is closed and before the next OK, which can then take
    // the lock.
    Then([&] { elsewhere.reset(); });
    Press(VK_RETURN);
    RunConfiguration();
    EXPECT_EQ(Ini(), LarkoSection("100", "9", "0"));
}

TEST_F(SettingsDialog, SetPasswordIsInertWhileTheOptionIsOff) {
    PutIni(LarkoSection("90", "9", "0"));
    // Both ways to the button, a click and Alt+S, must do nothing; the settings dialog staying in
    // front shows that no second dialog opened.
    Click(IDC_SET_PASSWORD_BUTTON);
    Press('S', /*alt=*/true);
    Then([&] { EXPECT_EQ(Text(Front()), "Setting"); });
    Press(VK_ESCAPE);
    RunConfiguration();
    EXPECT_EQ(IniValue("ScreenSaver", "Password"), "<missing>");
}

TEST_F(SettingsDialog, APasswordSetThroughSetPasswordIsKeptWhenTheSettingsAreCancelled) {
    const std::string larko = LarkoSection("90", "9", "1");
    PutIni(larko);
    // Kept to check later that control returns to this very window and not to a new one.
    HWND settings;
    Then([&] { settings = Front(); });
    Click(IDC_SET_PASSWORD_BUTTON);
    Then([&] {
        EXPECT_EQ(Text(Front()), "Change Password");
        // For an owned popup GetParent returns the owner.
        EXPECT_EQ(GetParent(Front()), settings);  // owned by the settings dialog...
        EXPECT_FALSE(IsWindowEnabled(settings));  // ...which it disables while open
        EXPECT_TRUE(HasFocus(IDC_NEW_FIELD));
    });
    Type("Secret");
    Press(VK_TAB);
    Type("secret");
    Press(VK_RETURN);
    Then([&] {
        EXPECT_EQ(Front(), settings);
        EXPECT_TRUE(IsWindowEnabled(settings));
        EXPECT_TRUE(Checked());
    });
    Press(VK_ESCAPE);
    RunConfiguration();
    EXPECT_EQ(IniValue("ScreenSaver", "Password"), Encoded("secret"));
    EXPECT_EQ(Ini().rfind(larko, 0), 0u);  // the saver's own section as it was
}

}  // namespace
}  // namespace config_test
