// What the SDL backend gives SDL before it starts SDL's video, and how it names a display it cannot open.
#include "win16/backend/sdl/display_connection.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

using win16::backend::CannotOpenDisplay;
using win16::backend::SetDriverHints;
using win16::backend::SetSdlHints;

// Sets or unsets an environment variable for the life of the guard.
class EnvGuard {
public:
    // The old value is copied at once, because setenv and unsetenv may invalidate the pointer
    // getenv returned. A variable that was unset leaves old_ empty, which is different from one
    // set to "". The name is kept as a pointer and must outlive the guard.
    EnvGuard(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    // Guards on the same variable may nest: destroyed in reverse order, the inner one puts back
    // what the outer one had set.
    ~EnvGuard() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

const char* const kBackendHints[][2] = {
    {SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1"},
    {SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0"},
    {SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0"},
    {SDL_HINT_ALLOW_ALT_TAB_WHILE_GRABBED, "0"},
    {SDL_HINT_VIDEODRIVER, "x11"},
};

class SdlHints : public testing::Test {
protected:
    // The environment would answer SDL_GetHint for a hint not set: none of it here.
    EnvGuard e1{SDL_HINT_VIDEO_ALLOW_SCREENSAVER, std::nullopt};
    EnvGuard e2{SDL_HINT_FRAMEBUFFER_ACCELERATION, std::nullopt};
    EnvGuard e3{SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, std::nullopt};
    EnvGuard e4{SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, std::nullopt};
    EnvGuard e5{SDL_HINT_VIDEO_X11_XRANDR, std::nullopt};
    EnvGuard e6{SDL_HINT_ALLOW_ALT_TAB_WHILE_GRABBED, std::nullopt};
    EnvGuard e7{SDL_HINT_VIDEODRIVER, std::nullopt};

    // Hints are global to the process; without this those of one test would be seen by the next.
    void TearDown() override { SDL_Quit(); }

    static void ExpectBackendHints(const char* when) {
        for (const auto& hint : kBackendHints) {
            // An unset hint reads as null and is shown as "(unset)", which matches no expected
            // value and makes the failure readable.
            const char* value = SDL_GetHint(hint[0]);
            EXPECT_STREQ(value ? value : "(unset)", hint[1]) << hint[0] << " " << when;
        }
    }
};

// The retry on the core protocol comes after an SDL_Quit, which forgets every hint: the second SDL_Init must
// still see them all.
TEST_F(SdlHints, AreAllGivenAgainForTheSecondTryAfterSdlQuitForgotThem) {
    // The argument is true for the first try and false for the second, which turns XRandR off.
    SetSdlHints(true);
    ExpectBackendHints("for the first try");
    EXPECT_EQ(SDL_GetHint(SDL_HINT_VIDEO_X11_XRANDR), nullptr) << "the first try asks XRandR";

    SDL_Quit();
    for (const auto& hint : kBackendHints)
        EXPECT_EQ(SDL_GetHint(hint[0]), nullptr) << hint[0] << " outlived SDL_Quit: the premise has changed";

    SetSdlHints(false);
    ExpectBackendHints("for the second try");
    const char* xrandr = SDL_GetHint(SDL_HINT_VIDEO_X11_XRANDR);
    EXPECT_STREQ(xrandr ? xrandr : "(unset)", "0");
}

// Wayland sessions have a backend of their own: SDL_VIDEODRIVER=wayland must not take SDL there.
TEST_F(SdlHints, SdlRunsOnX11WhateverTheEnvironmentAsks) {
    EnvGuard driver(SDL_HINT_VIDEODRIVER, "wayland");
    SetSdlHints(true);
    const char* value = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    EXPECT_STREQ(value ? value : "(unset)", "x11");
}

// In SDL 2 the environment beats a hint set at normal priority, so this holds only if the hint is
// set to override it. The default passed is SDL_TRUE, so a hint that was not set at all fails too.
TEST_F(SdlHints, TheSecondTryLeavesXRandROutWhateverTheEnvironmentSays) {
    EnvGuard xrandr(SDL_HINT_VIDEO_X11_XRANDR, "1");
    SetSdlHints(false);
    EXPECT_FALSE(SDL_GetHintBoolean(SDL_HINT_VIDEO_X11_XRANDR, SDL_TRUE));
}

TEST_F(SdlHints, NoSessionBusIsStartedWhereThereIsNone) {
    {
        // SetSdlHints writes to the process environment here. The guard's block ends before the
        // second half, which takes that change back.
        EnvGuard bus("DBUS_SESSION_BUS_ADDRESS", std::nullopt);
        SetSdlHints(true);
        const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        EXPECT_STREQ(address ? address : "(unset)", "disabled:");
    }
    EnvGuard bus("DBUS_SESSION_BUS_ADDRESS", "unix:path=/run/user/1000/bus");
    SetSdlHints(true);
    EXPECT_STREQ(std::getenv("DBUS_SESSION_BUS_ADDRESS"), "unix:path=/run/user/1000/bus") << "a session's own bus";
}

// The window surface in plain memory is X11's alone: on Wayland SDL has no other than OpenGL's, and the hint
// would make it fail.
TEST_F(SdlHints, PlainMemorySurfacesAreAskedOfX11Only) {
    struct Case {
        const char* driver;
        const char* acceleration;
    };
    const Case cases[] = {{"x11", "0"}, {"wayland", "(unset)"}, {"KMSDRM", "(unset)"}, {nullptr, "(unset)"}};
    for (const Case& c : cases) {
        // Otherwise the "0" set for x11 would still be there when the next driver is tried.
        SDL_ResetHints();
        SetSdlHints(true);
        SetDriverHints(c.driver);
        const char* value = SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
        EXPECT_STREQ(value ? value : "(unset)", c.acceleration) << (c.driver ? c.driver : "no driver");
    }
}

TEST(CannotOpenDisplay, NamesTheXDisplayTheEnvironmentNames) {
    struct Case {
        std::optional<std::string> x11, wayland;
        std::string reason;
        std::string message;
    };
    const Case cases[] = {
        {":99", std::nullopt, "", "cannot open the display :99"},
        {":99", "", "", "cannot open the display :99"},
        {std::nullopt, "wayland-1", "", "cannot open an X display: DISPLAY is not set"},
        {":99", "wayland-1", "", "cannot open the display :99"},
        {":99", std::nullopt, "x11 not available", "cannot open the display :99: x11 not available"},
        {std::nullopt, std::nullopt, "", "cannot open an X display: DISPLAY is not set"},
        {"", std::nullopt, "x11 not available", "cannot open an X display: DISPLAY is not set (x11 not available)"},
    };
    for (const Case& c : cases) {
        EnvGuard x11("DISPLAY", c.x11);
        EnvGuard wayland("WAYLAND_DISPLAY", c.wayland);
        EXPECT_EQ(CannotOpenDisplay(c.reason), c.message);
    }
}

}  // namespace
