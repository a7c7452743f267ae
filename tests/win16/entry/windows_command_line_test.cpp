// Today's Windows screen-saver command line: which forms the platform takes, the handle it keeps, what the
// program sees instead, and the malformed forms.
#include "win16/entry/windows_command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using win16::entry::ParsedWindowsCommand;
using win16::entry::TakeWindowsCommand;
using win16::entry::WindowsCommand;
using Mode = win16::entry::WindowsCommand::Mode;

namespace {

ParsedWindowsCommand Take(std::vector<const char*> args) {
    args.insert(args.begin(), "larko.scr");
    return TakeWindowsCommand(static_cast<int>(args.size()), args.data());
}

struct Taken {
    std::vector<const char*> args;
    Mode mode;
    std::uintptr_t window;
    std::vector<std::string> remaining;
};

const Taken kTaken[] = {
    // What the control panel runs.
    {{"/s"}, Mode::Other, 0, {"/s"}},
    {{"/S"}, Mode::Other, 0, {"/S"}},
    {{"/c"}, Mode::Settings, 0, {"/c"}},
    {{"/c:1234"}, Mode::Settings, 1234, {"/c"}},
    {{"/C:0x2a"}, Mode::Settings, 42, {"/c"}},
    {{"/c", "5678"}, Mode::Settings, 5678, {"/c"}},
    {{"/p", "131400"}, Mode::Preview, 131400, {"/s"}},
    {{"/P:131400"}, Mode::Preview, 131400, {"/s"}},
    {{"-p", "0X1F"}, Mode::Preview, 31, {"/s"}},
    // Older Windows' change-password request: the settings too, owned by the window, for the program's rule
    // opens them for "/a".
    {{"/a", "99"}, Mode::Settings, 99, {"/a"}},
    {{"/A:99"}, Mode::Settings, 99, {"/a"}},
    {{"/a"}, Mode::Settings, 0, {"/a"}},
    // No argument, as when Explorer opens the file: the settings, by the program's own rule.
    {{}, Mode::Other, 0, {}},
    // The platform's -- options stay for it, wherever they are.
    {{"--trace", "/p", "7", "--ticks=2"}, Mode::Preview, 7, {"--trace", "/s", "--ticks=2"}},
    // Not the control panel's forms: left to the program.
    {{"/config"}, Mode::Other, 0, {"/config"}},
    {{"/save"}, Mode::Other, 0, {"/save"}},
    {{"c"}, Mode::Other, 0, {"c"}},
    {{"/c", "word"}, Mode::Settings, 0, {"/c", "word"}},
    {{"/s", "/p", "7"}, Mode::Other, 0, {"/s", "/p", "7"}},
    {{"--", "/p", "7"}, Mode::Other, 0, {"--", "/p", "7"}},
};

class WindowsCommandTable : public ::testing::TestWithParam<Taken> {};

TEST_P(WindowsCommandTable, TakesTheHandleAndLeavesTheRest) {
    const Taken& c = GetParam();
    const ParsedWindowsCommand p = Take(c.args);
    ASSERT_TRUE(p.command) << p.error;
    EXPECT_EQ(p.command->mode, c.mode);
    EXPECT_EQ(p.command->window, c.window);
    EXPECT_EQ(p.command->arguments, c.remaining);
}

INSTANTIATE_TEST_SUITE_P(Forms, WindowsCommandTable, ::testing::ValuesIn(kTaken));

TEST(WindowsCommand, MalformedHandlesAreErrors) {
    struct Bad {
        std::vector<const char*> args;
        const char* error;
    };
    const Bad bad[] = {
        {{"/p"}, "/p wants the handle of a window (/p HWND or /p:HWND)"},
        {{"/p", "pane"}, "/p wants the handle of a window (/p HWND or /p:HWND), not \"pane\""},
        {{"/p:0"}, "/p wants the handle of a window, not 0"},
        {{"/c:"}, "/c wants a window handle after the colon, not \"\""},
        {{"/c:12ab"}, "/c wants a window handle after the colon, not \"12ab\""},
        {{"/a:-1"}, "/a wants a window handle after the colon, not \"-1\""},
    };
    for (const Bad& b : bad) {
        const ParsedWindowsCommand p = Take(b.args);
        EXPECT_FALSE(p.command) << b.error;
        EXPECT_EQ(p.error, b.error);
    }
}

}  // namespace
