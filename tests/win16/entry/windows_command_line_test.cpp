// Today's Windows screen-saver command line: which forms the platform takes, the handle it keeps, what the
// program sees instead, and the forms it leaves to the program's rule, malformed ones included.
#include "win16/entry/windows_command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using win16::entry::TakeWindowsCommand;
using win16::entry::WindowsCommand;
using Mode = win16::entry::WindowsCommand::Mode;

namespace {

WindowsCommand Take(std::vector<const char*> args) {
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
    {{"/c:0"}, Mode::Settings, 0, {"/c"}},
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
    // No argument, as when Explorer opens the file: the settings, by the program's own rule.
    {{}, Mode::Other, 0, {}},
    // The platform's -- options stay for it, wherever they are.
    {{"--trace", "/p", "7", "--ticks=2"}, Mode::Preview, 7, {"--trace", "/s", "--ticks=2"}},
    // Not the control panel's forms: left to the program.
    {{"/config"}, Mode::Other, 0, {"/config"}},
    {{"/save"}, Mode::Other, 0, {"/save"}},
    {{"c"}, Mode::Other, 0, {"c"}},
    {{"/c", "word"}, Mode::Other, 0, {"/c", "word"}},
    {{"/s", "/p", "7"}, Mode::Other, 0, {"/s", "/p", "7"}},
    {{"--", "/p", "7"}, Mode::Other, 0, {"--", "/p", "7"}},
    // The switches without a handle, or with one that is no window: the program's rule opens the settings
    // for them all, as the Linux build does.
    {{"/c"}, Mode::Other, 0, {"/c"}},
    {{"/a"}, Mode::Other, 0, {"/a"}},
    {{"/p"}, Mode::Other, 0, {"/p"}},
    {{"/p", "pane"}, Mode::Other, 0, {"/p", "pane"}},
    {{"/p:0"}, Mode::Other, 0, {"/p:0"}},
    {{"/p", "0"}, Mode::Other, 0, {"/p", "0"}},
    {{"/c:"}, Mode::Other, 0, {"/c:"}},
    {{"/c:abc"}, Mode::Other, 0, {"/c:abc"}},
    {{"/c:12ab"}, Mode::Other, 0, {"/c:12ab"}},
    {{"/a:abc"}, Mode::Other, 0, {"/a:abc"}},
    {{"/a:-1"}, Mode::Other, 0, {"/a:-1"}},
    {{"/p:0x"}, Mode::Other, 0, {"/p:0x"}},
    {{"/p", "99999999999999999999999"}, Mode::Other, 0, {"/p", "99999999999999999999999"}},
};

class WindowsCommandTable : public ::testing::TestWithParam<Taken> {};

TEST_P(WindowsCommandTable, TakesTheHandleAndLeavesTheRest) {
    const Taken& c = GetParam();
    const WindowsCommand taken = Take(c.args);
    EXPECT_EQ(taken.mode, c.mode);
    EXPECT_EQ(taken.window, c.window);
    EXPECT_EQ(taken.arguments, c.remaining);
}

INSTANTIATE_TEST_SUITE_P(Forms, WindowsCommandTable, ::testing::ValuesIn(kTaken));

}  // namespace
