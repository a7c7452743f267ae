// The change-password dialog driven through the real input path: the first-password and change states with
// their enabling and default-button rules, the warning boxes, the 20-character limit, help, and the stored
// form it writes to control.ini.
#include "saver/password/change_password.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/app.h"
#include "saver/app/saver_strings.h"
#include "tests/support/saver/app/config_fixture.h"
#include "win16/kernel/kernel.h"

namespace {

// Plays scripted keys and clicks into the change-password dialog and checks its controls, its
// warning boxes and what reaches control.ini. The Password value stored before the dialog opens
// decides the state: with none, the old field is disabled and typing starts in the new field; with
// one, typing starts in the old field, and the new fields stay disabled until it holds text. Keys
// and checks are queued first and played by RunDialog, so checks of the file follow that call. A
// test can then queue a second script and open the dialog again.
constexpr const char* kMismatchText = "The values for New Password and Retype New Password do not match.\n\nTry again.";
constexpr const char* kOldPasswordText =
    "The value for Old Password is not correct.\n\nCheck your screen-saver password, and then try again.";
constexpr const char* kHelpMemoryText =
    "Not enough memory to start Help.\n\nQuit one or more applications to increase available memory, and then "
    "try again.";

// The Expect helpers queue their checks among the keys, so the place of a call in a test is its
// place in the script. PutStored and Stored act at once on the file.
class ChangePassword : public config_test::ConfigFixture {
protected:
    // As the settings dialog runs it: through a procedure instance, here without owner.
    int RunDialog() {
        const HINSTANCE instance = AfxGetInstanceHandle();
        const DLGPROC proc = MakeProcInstance(DLGCHANGEPASSWORD, instance);
        EXPECT_NE(proc, nullptr);
        // Modal: it plays the script and returns 1 after OK has stored a password, an empty one
        // included, and 0 after Cancel or Escape. The procedure instance must stay valid until
        // then, so it is freed only afterwards.
        const int result = DialogBox(instance, IDD_CHANGE_PASSWORD, HWND(), proc);
        FreeProcInstance(proc);
        EXPECT_FALSE(ui().Starved()) << "the dialog was still open when the script ran out";
        return result;
    }
    // The value is written as given, so callers encode it themselves; one test relies on this to
    // add raw characters after the encoded part.
    void PutStored(const std::string& storedForm) { PutIni("[ScreenSaver]\nPassword=" + storedForm + "\n"); }
    std::string Stored() const { return IniValue("ScreenSaver", "Password"); }
    // Types each text into the field that has the focus, with Tab to the next field between them.
    void TypeFields(const std::vector<std::string>& texts) {
        for (std::size_t i = 0; i < texts.size(); ++i) {
            // No Tab follows the last text, so the focus stays in the last field. With a stored
            // password the list starts with the old one, whose text enables the new fields before
            // the Tab looks for the next field.
            if (i > 0) Press(VK_TAB);
            Type(texts[i]);
        }
    }

    // Also used after a mismatch and after a cleared password, where the dialog must be back in
    // exactly this state.
    void ExpectFirstPasswordStateUntyped() {
        Then([this] {
            EXPECT_EQ(Text(Front()), "Change Password");
            EXPECT_FALSE(Enabled(IDC_OLD_FIELD));
            EXPECT_FALSE(Enabled(IDC_OLD_LABEL));
            EXPECT_TRUE(Enabled(IDC_NEW_FIELD));
            EXPECT_TRUE(Enabled(IDC_RETYPE_FIELD));
            EXPECT_FALSE(Enabled(IDOK));
            // OK is disabled here, so Enter has to go to Cancel; the mismatch test closes the
            // dialog that way.
            EXPECT_EQ(DefaultId(), IDCANCEL);
            EXPECT_TRUE(HasFocus(IDC_NEW_FIELD));
        });
    }
    void ExpectNewFieldsEnabled(bool enabled) {
        Then([this, enabled] {
            for (int id : {IDC_NEW_FIELD, IDC_NEW_LABEL, IDC_RETYPE_FIELD, IDC_RETYPE_LABEL})
                EXPECT_EQ(Enabled(id), enabled) << id;
        });
    }
    // The warning box in front, then closed with Enter.
    void ExpectBox(const std::string& caption, const std::string& text, bool icon) {
        // Captured by value because the check runs inside RunDialog, when this helper's arguments
        // are gone.
        Then([this, caption, text, icon] {
            const Box box = FrontBox();
            EXPECT_EQ(box.caption, caption);
            EXPECT_EQ(box.text, text);
            EXPECT_EQ(box.icon, icon);
        });
        Press(VK_RETURN);
    }
};

// The expected texts are copies of their own, so a changed string fails here by itself and not
// only as a wrong box in a later test.
TEST_F(ChangePassword, TheTextsComeFromTheStringTable) {
    EXPECT_STREQ(szMismatchText, kMismatchText);
    EXPECT_STREQ(szOldPasswordText, kOldPasswordText);
    EXPECT_STREQ(szHelpMemoryText, kHelpMemoryText);
    EXPECT_STREQ(szChangePasswordCaption, "Change Password");
}

TEST_F(ChangePassword, FirstPasswordEnablesOkAndMakesItDefaultOnlyWhileTheNewFieldHoldsText) {
    ExpectFirstPasswordStateUntyped();
    Type("a");
    Then([this] {
        EXPECT_TRUE(Enabled(IDOK));
        EXPECT_EQ(DefaultId(), IDOK);
    });
    // Removes the only character, so the field is empty again and both rules must turn back.
    Press(VK_BACK);
    Then([this] {
        EXPECT_FALSE(Enabled(IDOK));
        EXPECT_EQ(DefaultId(), IDCANCEL);
    });
    Type("Secret");
    Press(VK_TAB);
    Then([this] { EXPECT_TRUE(HasFocus(IDC_RETYPE_FIELD)); });
    Type("sECRET");  // the retyped text may differ in letter case
    Press(VK_RETURN);
    EXPECT_EQ(RunDialog(), 1);
    EXPECT_EQ(Stored(), Encoded("secret"));
    // Both spellings give the same stored form, so letter case plays no part in the password.
    EXPECT_EQ(Stored(), Encoded("SECRET"));
}

TEST_F(ChangePassword, FirstPasswordMismatchEmptiesBothFieldsAndCancelIsDefaultAgain) {
    TypeFields({"one", "two"});
    Press(VK_RETURN);
    ExpectBox("Change Password", kMismatchText, true);
    ExpectFirstPasswordStateUntyped();
    Then([this] { EXPECT_EQ(ItemText(IDC_RETYPE_FIELD), ""); });
    Press(VK_RETURN);  // Cancel is the default now
    EXPECT_EQ(RunDialog(), 0);
    // Not even an empty file may appear, since nothing was accepted.
    EXPECT_FALSE(IniExists());
}

struct ChangeCase {
    const char* what;
    const char* oldTyped;
    const char* newTyped;
    const char* retyped;
    bool byMnemonics;  // Alt+N / Alt+R to reach the fields, else Tab
};

// Only WithParamInterface is added, because ChangePassword already is a googletest fixture and
// TestWithParam would bring in a second Test base.
class ChangeWithTheRightOldPassword : public ChangePassword, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(ChangeWithTheRightOldPassword, WritesTheEncodedNewPassword) {
    const ChangeCase& c = GetParam();
    PutStored(Encoded("Secret"));
    Then([this] {
        EXPECT_TRUE(Enabled(IDC_OLD_FIELD));
        // Unlike the first-password state, OK is enabled and the default before anything is typed.
        EXPECT_TRUE(Enabled(IDOK));
        EXPECT_EQ(DefaultId(), IDOK);
        EXPECT_TRUE(HasFocus(IDC_OLD_FIELD));
    });
    ExpectNewFieldsEnabled(false);
    Type(c.oldTyped);
    // Any text in the old field is enough; whether it is the right password is judged only on OK.
    ExpectNewFieldsEnabled(true);
    if (c.byMnemonics)
        Press('N', /*alt=*/true);
    else
        Press(VK_TAB);
    Then([this] { EXPECT_TRUE(HasFocus(IDC_NEW_FIELD)); });
    Type(c.newTyped);
    if (c.byMnemonics)
        Press('R', /*alt=*/true);
    else
        Press(VK_TAB);
    Type(c.retyped);
    Press(VK_RETURN);
    EXPECT_EQ(RunDialog(), 1);
    EXPECT_EQ(Stored(), Encoded(c.newTyped));
}

// The old password is typed in four letter cases against a stored "Secret", and in three rows the
// retyped text differs from the new one in case alone. The punctuation row holds '=', brackets and
// ';', which have a meaning in an ini file, and the value must still read back whole.
INSTANTIATE_TEST_SUITE_P(ChangePassword, ChangeWithTheRightOldPassword,
                         ::testing::Values(ChangeCase{"as stored", "Secret", "new one", "new one", false},
                                           ChangeCase{"old in lower case", "secret", "Other", "other", true},
                                           ChangeCase{"old in capitals", "SECRET", "x", "X", false},
                                           ChangeCase{"punctuation", "sEcReT", "a=b[c]; d", "A=B[C]; D", true}));

TEST_F(ChangePassword, AWrongOldPasswordEmptiesAllThreeFieldsAndWritesNothing) {
    // The whole file text is kept, so the last check also notices a change outside the password.
    const std::string before = "[ScreenSaver]\nPassword=" + Encoded("secret") + "\n";
    PutIni(before);
    TypeFields({"wrong", "new", "new"});
    Press(VK_RETURN);
    ExpectBox("Change Password", kOldPasswordText, true);
    Then([this] {
        for (int id : {IDC_OLD_FIELD, IDC_NEW_FIELD, IDC_RETYPE_FIELD}) EXPECT_EQ(ItemText(id), "") << id;
        EXPECT_TRUE(HasFocus(IDC_OLD_FIELD));
    });
    // Emptying the old field brings back the opening rule that the new fields wait for it.
    ExpectNewFieldsEnabled(false);
    Press(VK_ESCAPE);
    EXPECT_EQ(RunDialog(), 0);
    EXPECT_EQ(Ini(), before);
}

TEST_F(ChangePassword, AMismatchInTheChangeStateKeepsTheOldPasswordTyped) {
    const std::string before = "[ScreenSaver]\nPassword=" + Encoded("secret") + "\n";
    PutIni(before);
    TypeFields({"secret", "new", "newer"});
    Press(VK_RETURN);
    ExpectBox("Change Password", kMismatchText, true);
    Then([this] {
        // All six letters of "secret" remain, so only the new password has to be typed again.
        EXPECT_EQ(ItemText(IDC_OLD_FIELD).size(), 6u);
        EXPECT_EQ(ItemText(IDC_NEW_FIELD), "");
        EXPECT_EQ(ItemText(IDC_RETYPE_FIELD), "");
        EXPECT_TRUE(HasFocus(IDC_NEW_FIELD));
        // The new field is empty and OK is still enabled: in the change state it does not depend
        // on that field.
        EXPECT_TRUE(Enabled(IDOK));
    });
    Press(VK_ESCAPE);
    EXPECT_EQ(RunDialog(), 0);
    EXPECT_EQ(Ini(), before);
}

TEST_F(ChangePassword, BothNewFieldsEmptyClearThePasswordAndTheNextOpeningAsksForAFirstOne) {
    PutStored(Encoded("secret"));
    Type("secret");
    // The new fields were never reached; being both empty they match, and the empty text is stored
    // as the new password.
    Press(VK_RETURN);
    EXPECT_EQ(RunDialog(), 1);
    EXPECT_EQ(Ini(), "[ScreenSaver]\nPassword=\n");
    // Queued for a second opening: a Password key with an empty value counts as no password.
    ExpectFirstPasswordStateUntyped();
    Press(VK_ESCAPE);
    EXPECT_EQ(RunDialog(), 0);
}

TEST_F(ChangePassword, EmptyingTheOldFieldDisablesTheNewFieldsAndOkThenReportsAWrongOldPassword) {
    PutStored(Encoded("secret"));
    Type("ab");
    ExpectNewFieldsEnabled(true);
    Press(VK_BACK);
    Press(VK_BACK);
    ExpectNewFieldsEnabled(false);
    Then([this] { EXPECT_TRUE(Enabled(IDOK)); });
    // The empty old field is compared like any other text and does not match the stored password.
    Press(VK_RETURN);
    ExpectBox("Change Password", kOldPasswordText, true);
    Press(VK_ESCAPE);
    EXPECT_EQ(RunDialog(), 0);
    EXPECT_EQ(Stored(), Encoded("secret"));
}

TEST_F(ChangePassword, EveryFieldTakesAtMostTwentyCharacters) {
    const std::string typed = "abcdefghijklmnopqrstuvwxy";  // 25
    const std::string kept = typed.substr(0, 20);
    // Both fields cut the 25 letters to "abcdefghijklmnopqrst", so they still match, and that is
    // what gets stored.
    TypeFields({typed, typed});
    Then([&] {
        EXPECT_EQ(ItemText(IDC_NEW_FIELD).size(), 20u);
        EXPECT_EQ(ItemText(IDC_RETYPE_FIELD).size(), 20u);
    });
    Press(VK_RETURN);
    EXPECT_EQ(RunDialog(), 1);
    EXPECT_EQ(Stored(), Encoded(kept));

    // The same 25 letters are cut to the same 20 and so are accepted as the old password.
    Type(typed);  // the old field, in the change state
    Then([&] { EXPECT_EQ(ItemText(IDC_OLD_FIELD).size(), 20u); });
    // Pressed by hand because the check of the old field stands between; TypeFields sends a Tab
    // only between its own texts.
    Press(VK_TAB);
    TypeFields({"short", "short"});
    Press(VK_RETURN);
    EXPECT_EQ(RunDialog(), 1);
    EXPECT_EQ(Stored(), Encoded("short"));
}

TEST_F(ChangePassword, AStoredValueLongerThanTwentyIsReadAsItsFirstTwenty) {
    const std::string password = "twenty characters!!!";
    // With a shorter password, part of the added tail would fall within the first twenty
    // characters and the old password would no longer match.
    ASSERT_EQ(password.size(), 20u);
    PutStored(Encoded(password) + "XYZ");
    TypeFields({password, "next", "next"});
    Press(VK_RETURN);
    EXPECT_EQ(RunDialog(), 1);
    EXPECT_EQ(Stored(), Encoded("next"));
}

TEST_F(ChangePassword, HelpReportsThatItCannotStartAndTheDialogStaysOpen) {
    Click(IDC_HELP_BUTTON);
    // This box carries the saver's name as caption and no icon, unlike the warnings about the
    // passwords.
    ExpectBox(szScreenSaverName, kHelpMemoryText, false);
    Then([this] { EXPECT_EQ(Text(Front()), "Change Password"); });
    Press('H', /*alt=*/true);  // a second request asks again
    ExpectBox(szScreenSaverName, kHelpMemoryText, false);
    Press(VK_ESCAPE);
    EXPECT_EQ(RunDialog(), 0);
    EXPECT_FALSE(IniExists());
}

TEST_F(ChangePassword, AFailedWriteIsReportedAndTheDialogStaysOpenForAnotherTry) {
    const std::string before = "[ScreenSaver]\nPassword=" + Encoded("secret") + "\n";
    PutIni(before);
    MakeIniReadOnly(true);
    TypeFields({"secret", "new", "new"});
    Press(VK_RETURN);
    ExpectBox("Change Password",
              "The password could not be saved in control.ini.\n\n"
              "Check that the file and its folder can be written, then try again.",
              true);
    // The file is made writable inside the queued step; a direct call here would take effect
    // before the dialog opened, and the first write would not fail.
    Then([this, before] {
        EXPECT_EQ(Text(Front()), "Change Password");
        EXPECT_EQ(Ini(), before);
        MakeIniReadOnly(false);
    });
    // Nothing is typed again: the fields kept their texts after the failed write, so OK alone
    // completes the change.
    Press(VK_RETURN);
    EXPECT_EQ(RunDialog(), 1);
    EXPECT_EQ(Stored(), Encoded("new"));
}

TEST_F(ChangePassword, RendersOnTheDialogGrey) {
    Type("secret");
    Then([this] {
        RECT rc;
        GetClientRect(Front(), &rc);
        // Two pixels in from the left and on the third row from the bottom, since rc.bottom lies
        // just past the last row. The cast is needed because braces do not allow narrowing from
        // int.
        POINT corner{2, static_cast<SHORT>(rc.bottom - 3)};
        // Pixel is asked in screen coordinates, while the corner was taken from the client area.
        ClientToScreen(Front(), &corner);
        EXPECT_EQ(ui().Pixel(corner.x, corner.y), 0xC0C0C0u);
        Screenshot("change-password.png");
    });
    Press(VK_ESCAPE);
    EXPECT_EQ(RunDialog(), 0);
}

}  // namespace
