// The saver's settings in control.ini: the defaults, values read as the 16-bit profile read gives them and
// passed on unclamped, and the three writes in their order, texts as given and the flag as signed decimal,
// leaving every other line of the file as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "saver/app/larko_app.h"
#include "saver/settings/saver_settings.h"
#include "tests/support/win16/kernel/new_file_text.h"
#include "tests/support/win16/kernel/windows_dir_fixture.h"

using test_support::NewFileText;

namespace {

// Works in the Windows directory that WindowsDirTest provides, on a real control.ini that the two
// settings functions read and write.
class SettingsStore : public WindowsDirTest {
protected:
    void SetUp() override {
        WindowsDirTest::SetUp();
        app.LoadAppStrings();
    }
    void TearDown() override {
        // The failed-write test leaves the file read-only; the mode goes back before the base
        // class clears up. Where no file exists the call just fails, and its result is ignored.
        chmod(path("control.ini").c_str(), 0644);
        WindowsDirTest::TearDown();
    }

    void PutIni(const std::string& bytes) const { put("control.ini", bytes); }
    bool IniExists() const { return std::filesystem::exists(path("control.ini")); }
    std::string Ini() const { return contents("control.ini"); }
    static SaverSettings Read() {
        // -1 is a value no test here expects from a read, so a field that ReadSaverSettings left
        // alone would show.
        SaverSettings s{-1, -1, -1};
        ReadSaverSettings(s.delay, s.distance, s.pwProtected);
        return s;
    }

    CLarkoApp app;
};

void ExpectSettings(const SaverSettings& s, SHORT delay, SHORT distance, SHORT flag) {
    EXPECT_EQ(s.delay, delay);
    EXPECT_EQ(s.distance, distance);
    EXPECT_EQ(s.pwProtected, flag);
}

TEST_F(SettingsStore, MissingFileSectionOrKeysGiveTheDefaultsAndReadingCreatesNothing) {
    // Read before any PutIni, so there is no file yet; the next line checks that reading did not
    // create one.
    ExpectSettings(Read(), 90, 9, 0);
    EXPECT_FALSE(IniExists());
    // In turn: an empty file, the right keys under wrong sections, the right section without keys,
    // and keys misspelled by one letter.
    for (const char* ini : {"", "[ScreenSaver]\nPassword=\n[Other]\nMiliSecond=5\nDistance=3\nPWProtected=1\n",
                            "[ScreenSaver.Larko]\n", "[ScreenSaver.Larko]\nMiliSeconds=5\nDistanc=3\n"}) {
        SCOPED_TRACE(ini);
        PutIni(ini);
        ExpectSettings(Read(), 90, 9, 0);
        EXPECT_EQ(Ini(), ini) << "reading changed the file";
    }
}

TEST_F(SettingsStore, ValuesPassUnclampedAsThe16BitReadGivesThem) {
    // Values wrap to 16 bits: 40000 - 65536 = -25536, and 65536 gives 0. Blanks before the number
    // are skipped and reading stops at the first character that is no digit, so 102abc gives 102.
    const struct {
        const char* text;
        SHORT value;
        bool isDefault;  // no number: the platform's read gives the default
    } cases[] = {
        {"5", 5, false},          {"500", 500, false},     {"-3", -3, false},   {"0", 0, false},
        {"40000", -25536, false}, {"32767", 32767, false}, {"65536", 0, false}, {"102abc", 102, false},
        {"  7  ", 7, false},      {"abc", 0, true},        {"", 0, true},       {"-", 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        // One text goes into three keys; where it holds no number, each key falls back to its own
        // default, 90, 9 and 0, so isDefault picks a separate check.
        PutIni(std::string("[ScreenSaver.Larko]\nMiliSecond=") + c.text + "\nDistance=" + c.text +
               "\nPWProtected=" + c.text + "\n");
        const SaverSettings s = Read();
        if (c.isDefault) {
            ExpectSettings(s, 90, 9, 0);
        } else {
            ExpectSettings(s, c.value, c.value, c.value);
        }
    }
}

TEST_F(SettingsStore, EachKeyIsReadOnItsOwnAndNamesMatchIgnoringCase) {
    PutIni("[screensaver.LARKO]\ndistance=20\n");
    ExpectSettings(Read(), 90, 20, 0);
    PutIni("[ScreenSaver.Larko]\nmilisecond=200\npwprotected=2\n");
    ExpectSettings(Read(), 200, 9, 2);
    // Of two lines with the same key the first counts.
    PutIni("[ScreenSaver.Larko]\nMiliSecond=30\nMiliSecond=40\n");
    ExpectSettings(Read(), 30, 9, 0);
}

TEST_F(SettingsStore, WritingCreatesTheSectionWithTheThreeKeysInOrder) {
    EXPECT_TRUE(WriteSaverSettings("120", "7", 1));
    EXPECT_EQ(Ini(), NewFileText("[ScreenSaver.Larko]\nMiliSecond=120\nDistance=7\nPWProtected=1\n"));
    ExpectSettings(Read(), 120, 7, 1);
}

TEST_F(SettingsStore, WritingTakesTheTextsAsGivenAndTheFlagAsSignedDecimal) {
    // 32767 and -32768 are the ends of SHORT. A delay of abc or of nothing is written as it
    // stands, though a later read would give 90 for it.
    const struct {
        const char* delay;
        const char* distance;
        SHORT flag;
        const char* flagText;
    } cases[] = {
        {"5", "20", 0, "0"},
        {"abc", "-1", -1, "-1"},
        {"40000", "0", 32767, "32767"},
        {"", "009", -32768, "-32768"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.delay);
        // Emptied for each case, so that the result is a fresh section and not the previous case's
        // keys rewritten.
        PutIni("");
        EXPECT_TRUE(WriteSaverSettings(c.delay, c.distance, c.flag));
        EXPECT_EQ(Ini(), NewFileText(std::string("[ScreenSaver.Larko]\nMiliSecond=") + c.delay +
                                     "\nDistance=" + c.distance + "\nPWProtected=" + c.flagText + "\n"));
    }
}

TEST_F(SettingsStore, WritingRewritesTheKeysInPlaceAndKeepsEveryOtherLine) {
    // Distance stands before MiliSecond here and both keep their places; the missing PWProtected
    // goes in at the end of the section, before [Later], whose own MiliSecond=1 stays untouched.
    const std::string before =
        "; the platform's own\n[ScreenSaver]\nPassword=\"ABC\"\n\n[ScreenSaver.Larko]\nDistance=3\n"
        "; a comment of the section\nOther=x\nMiliSecond=5\n[Later]\nMiliSecond=1\n";
    PutIni(before);
    EXPECT_TRUE(WriteSaverSettings("60", "12", 0));
    EXPECT_EQ(Ini(),
              "; the platform's own\n[ScreenSaver]\nPassword=\"ABC\"\n\n[ScreenSaver.Larko]\nDistance=12\n"
              "; a comment of the section\nOther=x\nMiliSecond=60\nPWProtected=0\n[Later]\nMiliSecond=1\n");
}

// A write that cannot be made leaves the file as it was and says so, so that the settings dialog does not
// close as if the settings were kept.
TEST_F(SettingsStore, AWriteThatCannotBeMadeLeavesTheFileAndReportsFailure) {
    // Just one of the three keys is present, so even a partly made write would change the text.
    const std::string before = "[ScreenSaver.Larko]\nMiliSecond=5\n";
    PutIni(before);
    chmod(path("control.ini").c_str(), 0444);
    EXPECT_FALSE(WriteSaverSettings("60", "12", 1));
    EXPECT_EQ(Ini(), before);
}

}  // namespace
