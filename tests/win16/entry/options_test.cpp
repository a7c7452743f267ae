// The platform's -- options: defaults, each option, what the program's command line becomes, and errors.
#include "win16/entry/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using win16::entry::ParsedOptions;
using win16::entry::ParsePlatformOptions;
using win16::entry::PlatformOptions;

namespace {

// `xscreensaverWindow`: the value of XSCREENSAVER_WINDOW; null: unset, whatever the tests' environment holds.
ParsedOptions Parse(std::vector<const char*> args, const char* xscreensaverWindow = nullptr) {
    // The parser gets a full argv, so slot 0 must hold a program name, or the first option of a
    // case would take its place.
    args.insert(args.begin(), "larko");
    return ParsePlatformOptions(static_cast<int>(args.size()), args.data(), xscreensaverWindow);
}

// The optional fields keep "not given" apart from a value: no cursor position, no scale and no
// tick count, rather than zeros. The clock is different and starts at a plain 0.
TEST(PlatformOptions, DefaultsWithoutArguments) {
    const ParsedOptions p = Parse({});
    ASSERT_TRUE(p.options) << p.error;
    const PlatformOptions& o = *p.options;
    EXPECT_FALSE(o.headless);
    EXPECT_EQ(o.screenWidth, 640);
    EXPECT_EQ(o.screenHeight, 480);
    EXPECT_FALSE(o.cursorX);
    EXPECT_EQ(o.clock, 0u);
    EXPECT_FALSE(o.scale) << "the desktop's scale unless one is given";
    EXPECT_FALSE(o.ticks);
    EXPECT_EQ(o.screenshot, "");
    EXPECT_FALSE(o.trace);
    EXPECT_FALSE(o.version);
    EXPECT_FALSE(o.help);
    EXPECT_FALSE(o.daemonWindow);
    EXPECT_EQ(o.commandLine, "");
}

TEST(PlatformOptions, EachOptionIsTaken) {
    // The clock value is 2^32 - 1, the largest that fits in 32 bits; one more is among the
    // rejected cases below. The "/s" at the end shows that the platform's options are taken out of
    // the program's command line.
    const ParsedOptions p = Parse({"--headless", "--screen=1024x768", "--cursor=10,20", "--clock=4294967295",
                                   "--ticks=3", "--screenshot=out.png", "--trace", "/s"});
    ASSERT_TRUE(p.options) << p.error;
    const PlatformOptions& o = *p.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.screenWidth, 1024);
    EXPECT_EQ(o.screenHeight, 768);
    EXPECT_EQ(o.cursorX, 10);
    EXPECT_EQ(o.cursorY, 20);
    EXPECT_EQ(o.clock, 4294967295u);
    EXPECT_EQ(o.ticks, 3u);
    EXPECT_EQ(o.screenshot, "out.png");
    EXPECT_TRUE(o.trace);
    EXPECT_EQ(o.commandLine, "/s");
}

// Both come back as flags in a successful parse, not as errors.
TEST(PlatformOptions, VersionAndHelp) {
    EXPECT_TRUE(Parse({"--version"}).options->version);
    EXPECT_TRUE(Parse({"--help"}).options->help);
}

// A command line and what should be left of it for the program once the platform's options are
// gone.
struct CommandLineCase {
    std::vector<const char*> args;
    const char* commandLine;
};

class ProgramCommandLine : public testing::TestWithParam<CommandLineCase> {};

// The remaining arguments are joined with one blank between them and no quoting, so blanks inside
// an argument survive: "a  b" and "c" become "a  b c". The first lone "--" is dropped and ends
// option parsing; a second one is an ordinary argument, which is why "--trace -- --" leaves "--".
TEST_P(ProgramCommandLine, IsTheRestJoinedBySingleBlanks) {
    const ParsedOptions p = Parse(GetParam().args);
    ASSERT_TRUE(p.options) << p.error;
    EXPECT_EQ(p.options->commandLine, GetParam().commandLine);
}

// In "x -- y" the separator comes after a program argument and is still dropped, leaving "x y".
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramCommandLine,
    testing::Values(CommandLineCase{{"/s"}, "/s"}, CommandLineCase{{"--headless", "/s"}, "/s"},
                    CommandLineCase{{"/s", "--headless"}, "/s"},  // options anywhere
                    CommandLineCase{{"/c:1234", "extra", "words"}, "/c:1234 extra words"},
                    CommandLineCase{{"-s"}, "-s"},  // one dash is the program's
                    CommandLineCase{{"a  b", "c"}, "a  b c"},  // an argument stays as given
                    CommandLineCase{{"--", "--headless", "/s"}, "--headless /s"},  // after --: all the program's
                    CommandLineCase{{"--trace", "--", "--"}, "--"}, CommandLineCase{{"x", "--", "y"}, "x y"}));

// A command line that must be refused, with a part of the message that is enough to tell which
// check refused it.
struct ErrorCase {
    std::vector<const char*> args;
    const char* errorContains;
};

class RejectedOptions : public testing::TestWithParam<ErrorCase> {};

// A refusal means no options at all, not partly filled ones, and a message on one line.
TEST_P(RejectedOptions, SayWhatIsWrong) {
    const ParsedOptions p = Parse(GetParam().args);
    EXPECT_FALSE(p.options);
    EXPECT_NE(p.error.find(GetParam().errorContains), std::string::npos) << p.error;
    EXPECT_EQ(p.error.find('\n'), std::string::npos);
}

// Range checks use the final screen, whatever the order of the options: --cursor=700,650 comes
// before --screen=800x600 and is still measured against 800x600, where 650 is too low down. With a
// scale the limit is the divided size: 1280x960 at 2 is 640x480, so x runs from 0 to 639 and 640
// is off. A width of 641 leaves a remainder at scale 2 and is refused. Numbers must be whole:
// signs, blanks and trailing letters are errors.
INSTANTIATE_TEST_SUITE_P(
    Cases, RejectedOptions,
    testing::Values(
        ErrorCase{{"--fullscreen"}, "unknown option --fullscreen"},
        ErrorCase{{"--headless", "--screen=640"}, "--screen wants WxH"},
        ErrorCase{{"--headless", "--screen=0x480"}, "--screen wants WxH"},
        ErrorCase{{"--headless", "--screen=640x480x32"}, "--screen wants WxH"},
        ErrorCase{{"--headless", "--screen=9000x480"}, "--screen wants WxH"},
        ErrorCase{{"--headless", "--screen=640x8193"}, "each from 1 to 8192"},
        ErrorCase{{"--headless", "--screen=-640x480"}, "--screen wants WxH"},
        ErrorCase{{"--headless", "--screen"}, "--screen needs a value"},
        ErrorCase{{"--headless", "--cursor=10"}, "--cursor wants X,Y"},
        ErrorCase{{"--headless", "--cursor=-1,5"}, "--cursor wants X,Y"},
        ErrorCase{{"--headless", "--cursor=640,5"}, "off the 640x480 screen"},
        ErrorCase{{"--headless", "--cursor=700,650", "--screen=800x600"}, "off the 800x600"},
        ErrorCase{{"--headless", "--clock=4294967296"}, "--clock wants milliseconds"},
        ErrorCase{{"--headless", "--clock=12ms"}, "--clock wants milliseconds"},
        ErrorCase{{"--ticks=0"}, "--ticks wants a count"}, ErrorCase{{"--ticks=+5"}, "--ticks wants a count"},
        ErrorCase{{"--headless", "--screenshot="}, "--screenshot wants a file name"},
        ErrorCase{{"--trace=yes"}, "--trace takes no value"},
        ErrorCase{{"--scale=0"}, "--scale wants a whole number from 1 to 8"},
        ErrorCase{{"--scale=9"}, "--scale wants a whole number from 1 to 8"},
        ErrorCase{{"--scale=1.5"}, "--scale wants a whole number from 1 to 8"},
        ErrorCase{{"--scale=two"}, "--scale wants a whole number from 1 to 8"},
        ErrorCase{{"--scale"}, "--scale needs a value"},
        ErrorCase{{"--headless", "--screen=641x480", "--scale=2"}, "does not divide into 2x2 blocks"},
        ErrorCase{{"--headless", "--screen=1280x960", "--scale=2", "--cursor=640,10"}, "off the 640x480 screen"},
        ErrorCase{{"--screen=640x480"}, "--screen works only with --headless"},
        ErrorCase{{"--screenshot=a.png"}, "--screenshot works only with --headless"},
        ErrorCase{{"--window-id"}, "--window-id needs a window id"},
        ErrorCase{{"-window-id"}, "-window-id needs a window id"},
        ErrorCase{{"--window-id", "zz"}, "--window-id wants a window id, 0x... in hex or decimal, not \"zz\""},
        ErrorCase{{"--window-id="}, "--window-id wants a window id"},
        ErrorCase{{"--window-id=0x"}, "--window-id wants a window id"},
        ErrorCase{{"--window-id=0"}, "--window-id wants a window id"},
        ErrorCase{{"--window-id=0x0"}, "--window-id wants a window id"},
        ErrorCase{{"--window-id=-5"}, "--window-id wants a window id"},
        ErrorCase{{"--window-id=+5"}, "--window-id wants a window id"},
        ErrorCase{{"--window-id=0x1g"}, "--window-id wants a window id"},
        ErrorCase{{"--window-id=1e00003"}, "--window-id wants a window id"},  // hex needs 0x
        ErrorCase{{"--window-id=4294967296"}, "--window-id wants a window id"},
        ErrorCase{{"--window-id= 5"}, "--window-id wants a window id"},
        ErrorCase{{"--root=1"}, "--root takes no value"},
        ErrorCase{{"--root", "--headless"}, "--root works only on a display, not with --headless"},
        ErrorCase{{"-root", "--headless"}, "--root works only on a display"},
        ErrorCase{{"--root", "--window-id=5", "--headless"}, "--window-id works only on a display"},
        ErrorCase{{"--root", "/c"}, "--root runs the saver and takes no program arguments, not \"/c\""},
        ErrorCase{{"/s", "-window-id", "7"}, "takes no program arguments"}));

// The variable obeys the same rules as --window-id: no bare "0x", no zero, no sign, and no
// trailing blank, as the last value shows.
TEST(PlatformOptions, ABadXscreensaverWindowIsRefusedWhenRootReadsIt) {
    for (const char* value : {"window", "0x", "0", "-1", "0x2a00007 "}) {
        const ParsedOptions p = Parse({"--root"}, value);
        EXPECT_FALSE(p.options) << value;
        // The whole message is compared, so it must name the variable instead of an option and
        // quote the value unchanged, which makes a trailing blank visible.
        EXPECT_EQ(p.error,
                  std::string("XSCREENSAVER_WINDOW wants a window id, 0x... in hex or decimal, not \"") + value + "\"");
    }
    // Read only by --root without --window-id.
    EXPECT_TRUE(Parse({"/s"}, "window").options);
    // An explicit window id settles the window, so the bad variable must not cause an error even
    // though --root is given.
    EXPECT_TRUE(Parse({"--root", "--window-id=7"}, "window").options);
}

// The arguments, the value of XSCREENSAVER_WINDOW (null when unset) and the window that should
// result. Ids are 32 bits wide, so 4294967295 is still accepted.
struct DaemonCase {
    std::vector<const char*> args;
    const char* xscreensaverWindow;
    std::uint32_t window;
};

class DaemonDisplayMode : public testing::TestWithParam<DaemonCase> {};

// Naming a window also fixes the program's command line: it becomes the saver's own, although no
// case passes a program argument. The rejected cases show the other side, where adding one is an
// error.
TEST_P(DaemonDisplayMode, NamesTheWindowAndRunsTheSaver) {
    const ParsedOptions p = Parse(GetParam().args, GetParam().xscreensaverWindow);
    ASSERT_TRUE(p.options) << p.error;
    EXPECT_EQ(p.options->daemonWindow, GetParam().window);
    EXPECT_EQ(p.options->commandLine, win16::entry::kSaverCommandLine);
}

// The order of precedence is --window-id, then XSCREENSAVER_WINDOW, then the root window; an empty
// variable counts as unset. It does not matter whether --root or --window-id comes first, and of
// two ids the last wins. The decimal rows are the same ids as the hex ones: 44040199 is 0x2a00007,
// and 31457283 is 0x1e00003.
INSTANTIATE_TEST_SUITE_P(
    Cases, DaemonDisplayMode,
    testing::Values(DaemonCase{{"--root"}, nullptr, win16::entry::kRootWindow},
                    DaemonCase{{"--root"}, "", win16::entry::kRootWindow},
                    DaemonCase{{"-root"}, "0x2A00007", 0x2a00007},  // XScreenSaver: upper-case hex
                    DaemonCase{{"--root"}, "0x2a00007", 0x2a00007},  // MATE: lower-case hex
                    DaemonCase{{"--root"}, "0X2a00007", 0x2a00007}, DaemonCase{{"--root"}, "44040199", 44040199},
                    DaemonCase{{"--window-id", "0x1e00003"}, nullptr, 0x1e00003},
                    DaemonCase{{"--window-id=0X1E00003"}, nullptr, 0x1e00003},
                    DaemonCase{{"-window-id", "31457283"}, nullptr, 31457283},
                    DaemonCase{{"--window-id=4294967295"}, nullptr, 4294967295u},
                    // A preview pane appends its window to the saver's own command, and sets the variable too.
                    DaemonCase{{"--root", "--window-id", "0x1e00003"}, "0x2a00007", 0x1e00003},
                    DaemonCase{{"--window-id", "0x1e00003", "-root"}, "0x2a00007", 0x1e00003},
                    DaemonCase{{"--window-id=5", "--window-id=6"}, nullptr, 6},
                    DaemonCase{{"--trace", "--root", "--ticks=5"}, nullptr, win16::entry::kRootWindow}));

// The lone "--" also switches off the one-dash spellings, which are otherwise the platform's. The
// variable is set here to show that a --root behind the separator does not read it.
TEST(PlatformOptions, TheDaemonSpellingsAfterALoneDoubleDashAreTheProgramsOwn) {
    const ParsedOptions p = Parse({"--", "-root", "-window-id", "5", "--root"}, "0x2a00007");
    ASSERT_TRUE(p.options) << p.error;
    EXPECT_FALSE(p.options->daemonWindow);
    EXPECT_EQ(p.options->commandLine, "-root -window-id 5 --root");
}

// The scale holds for the real display and the headless one alike; headless, the screen is the display's
// size divided by it.
TEST(PlatformOptions, ScaleIsTakenWithAndWithoutHeadless) {
    // Without --headless no --screen is given, so there is no size that the scale has to divide.
    const ParsedOptions real = Parse({"--scale=2", "/s"});
    ASSERT_TRUE(real.options) << real.error;
    EXPECT_EQ(real.options->scale, 2);
    EXPECT_EQ(real.options->commandLine, "/s");
    // 3840x2160 divided by 8 is 480x270, so 479,269 is the last pixel in the bottom right corner.
    // One more in either direction would be off the screen.
    const ParsedOptions headless = Parse({"--headless", "--screen=3840x2160", "--scale=8", "--cursor=479,269"});
    ASSERT_TRUE(headless.options) << headless.error;
    EXPECT_EQ(headless.options->scale, 8);
}

// 700,500 lies outside the default 640x480. It is accepted because the position is checked only
// after the later --screen has been read; checking it as it is parsed would break this order.
TEST(PlatformOptions, CursorInsideALargerScreenGivenLater) {
    const ParsedOptions p = Parse({"--headless", "--cursor=700,500", "--screen=800x600"});
    ASSERT_TRUE(p.options) << p.error;
    EXPECT_EQ(p.options->cursorX, 700);
}

// A new option or exit code does not show up here by itself: its name has to be added to the list
// for the help text to be held to it.
TEST(PlatformOptions, HelpNamesEveryOptionAndTheExitCodes) {
    const std::string help = win16::entry::PlatformHelpText();
    for (const char* name : {"--headless", "--screen=", "--scale=", "--cursor=", "--clock=", "--ticks=",
                             "--screenshot=", "--trace", "--version", "--help", "--root", "-root", "--window-id ID",
                             "-window-id ID", "XSCREENSAVER_WINDOW", "3 no display"})
        EXPECT_NE(help.find(name), std::string::npos) << name;
    // This looks for "/s" anywhere in the text, so a path or word pair containing it would fail
    // the test as well.
    EXPECT_EQ(help.find("/s"), std::string::npos) << "the program's arguments are the program's to describe";
}

TEST(PlatformOptions, HelpShowsTheProgramsCommandLineBeforeThePlatformsOptions) {
    // The first field goes on the usage line after [OPTION...], the second is a block of its own
    // that brings its final newline with it.
    const win16::ProgramUsage program{"[-q] FILE", "  -q    quietly\n"};
    EXPECT_EQ(win16::entry::HelpText(program),
              "usage: larko [OPTION...] [-q] FILE\n\n  -q    quietly\n\n" + win16::entry::PlatformHelpText());
    // With both fields empty, neither a trailing blank on the usage line nor a second empty line
    // may be left behind.
    EXPECT_EQ(win16::entry::HelpText(win16::ProgramUsage{"", ""}),
              "usage: larko [OPTION...]\n\n" + win16::entry::PlatformHelpText());
}

}  // namespace
