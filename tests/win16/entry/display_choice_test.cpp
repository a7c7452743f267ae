// Which display a run takes: --x11 and --wayland as options, and the choice between the X11 backend and
// the Wayland backend from the options and the environment.
#include "win16/entry/display_choice.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using win16::entry::ChooseDisplay;
using win16::entry::DisplayBackend;
using win16::entry::DisplayEnvironment;
using win16::entry::DisplayPlatform;
using win16::entry::ParsedOptions;
using win16::entry::ParsePlatformOptions;

// Puts a program name in slot 0, as a real argv has, so a row lists only what follows it. The null
// third argument means XSCREENSAVER_WINDOW is unset, so a --root row cannot pick up a window from
// the environment the tests run in.
ParsedOptions Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "larko");
    return ParsePlatformOptions(static_cast<int>(args.size()), args.data(), nullptr);
}

TEST(DisplayOptions, X11AndWaylandAreTakenOnceAndOnlyOnADisplay) {
    struct Case {
        std::vector<const char*> args;
        // Automatic is a successful parse that named no display. After a lone "--" the word --x11
        // belongs to the program, so that row stays Automatic too.
        std::optional<DisplayPlatform> platform;  // nullopt: refused
        const char* errorContains;
    };
    const Case cases[] = {
        {{"/s"}, DisplayPlatform::Automatic, ""},
        {{"--x11", "/s"}, DisplayPlatform::X11, ""},
        {{"--wayland"}, DisplayPlatform::Wayland, ""},
        {{"--wayland", "--wayland"}, DisplayPlatform::Wayland, ""},
        {{"--x11", "--wayland"}, std::nullopt, "--x11 and --wayland ask for different displays"},
        {{"--x11=yes"}, std::nullopt, "--x11 takes no value"},
        {{"--wayland", "--headless"}, std::nullopt, "--wayland works only on a display, not with --headless"},
        {{"--", "--x11"}, DisplayPlatform::Automatic, ""},
    };
    for (const Case& c : cases) {
        const ParsedOptions p = Parse(c.args);
        // Only a label for failures. front() needs at least one argument in the row, so an empty
        // list may not be added here.
        const std::string what = c.args.front();
        // A refused parse has no options to look into, so the row must end here, before the
        // dereference below.
        if (!c.platform) {
            EXPECT_FALSE(p.options) << what;
            EXPECT_NE(p.error.find(c.errorContains), std::string::npos) << p.error;
            continue;
        }
        // ASSERT, not EXPECT, because the next check dereferences the options; a failure leaves
        // the whole test, not just this row.
        ASSERT_TRUE(p.options) << what << ": " << p.error;
        EXPECT_EQ(p.options->platform, *c.platform) << what;
    }
    EXPECT_NE(win16::entry::PlatformHelpText().find("--x11, --wayland"), std::string::npos);
}

TEST(DisplayChoice, WaylandInAWaylandSessionX11OtherwiseAndX11ForTheDaemons) {
    struct Case {
        const char* what;
        std::vector<const char*> args;
        DisplayEnvironment environment;
        std::optional<DisplayBackend> backend;  // nullopt: refused
        const char* errorContains;
    };
    // In order: the X display's name, WAYLAND_DISPLAY, whether the default Wayland socket is
    // there, and the socket's path. The choice is checked here with the path left empty.
    const DisplayEnvironment x11{":0", nullptr, false, {}};
    const DisplayEnvironment wayland{nullptr, "wayland-1", false, {}};
    const DisplayEnvironment both{":0", "wayland-0", true, {}};
    // An X display is named and WAYLAND_DISPLAY is not, yet the default socket alone is enough to
    // choose Wayland.
    const DisplayEnvironment socketOnly{":0", nullptr, true, {}};
    const DisplayEnvironment none{};
    const Case cases[] = {
        {"X11 alone", {"/s"}, x11, DisplayBackend::X11, ""},
        {"Wayland alone", {"/s"}, wayland, DisplayBackend::Wayland, ""},
        {"both: Wayland", {"/s"}, both, DisplayBackend::Wayland, ""},
        {"the socket wayland-0 without WAYLAND_DISPLAY", {"/s"}, socketOnly, DisplayBackend::Wayland, ""},
        {"both, --x11", {"--x11", "/s"}, both, DisplayBackend::X11, ""},
        {"X11 alone, --wayland: the Wayland backend says what is missing",
         {"--wayland"},
         x11,
         DisplayBackend::Wayland,
         ""},
        {"nothing: the X11 backend says what is missing", {"/s"}, none, DisplayBackend::X11, ""},
        {"--root in a session of both", {"--root"}, both, DisplayBackend::X11, ""},
        {"--window-id on XWayland", {"--window-id=0x400007"}, both, DisplayBackend::X11, ""},
        {"--root without an X display", {"--root"}, wayland, std::nullopt, "there is no X display"},
        {"--root with --wayland", {"--root", "--wayland"}, both, std::nullopt, "not with --wayland"},
    };
    for (const Case& c : cases) {
        const ParsedOptions p = Parse(c.args);
        // Refused rows must parse as well: --root with --wayland is a valid command line, and it
        // is ChooseDisplay that turns it down.
        ASSERT_TRUE(p.options) << c.what << ": " << p.error;
        const auto chosen = ChooseDisplay(*p.options, c.environment);
        // Compares two optionals, so a refused row passes only if no backend was chosen.
        EXPECT_EQ(chosen.backend, c.backend) << c.what;
        if (!c.backend) {
            EXPECT_NE(chosen.error.find(c.errorContains), std::string::npos) << c.what << ": " << chosen.error;
            // The error has to stay a single line, with no newline at its end either.
            EXPECT_EQ(chosen.error.find('\n'), std::string::npos) << c.what;
        }
    }
}

}  // namespace
