// How the X11 backend names a display that it cannot open.
#include "win16/drivers/x11/connection.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

using win16::backend::x11::CannotOpenDisplay;

// Sets or unsets an environment variable for the life of the guard.
class EnvGuard {
public:
    EnvGuard(const char* name, std::optional<std::string> value) : name_(name) {
        // The old value is copied into a string before the change, because setenv or unsetenv may
        // invalidate the pointer that getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        // An empty string sets the variable to empty, while nullopt removes it; the cases below
        // need both states.
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~EnvGuard() {
        // A variable that was unset before is removed again, not left empty.
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the guard; the string literals passed
    // here do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(CannotOpenDisplay, NamesTheXDisplayTheEnvironmentNames) {
    struct Case {
        std::optional<std::string> x11, wayland;
        std::string reason;
        std::string message;
    };
    // An empty DISPLAY counts as unset. A reason follows a colon after a named display, but stands
    // in parentheses after "DISPLAY is not set".
    const Case cases[] = {
        {":99", std::nullopt, "", "cannot open the display :99"},
        {":99", "", "", "cannot open the display :99"},
        {std::nullopt, "wayland-1", "", "cannot open an X display: DISPLAY is not set"},
        {":99", "wayland-1", "", "cannot open the display :99"},
        {":99", std::nullopt, "out of memory for the screen",
         "cannot open the display :99: out of memory for the screen"},
        {std::nullopt, std::nullopt, "", "cannot open an X display: DISPLAY is not set"},
        {"", std::nullopt, "no screen", "cannot open an X display: DISPLAY is not set (no screen)"},
    };
    for (const Case& c : cases) {
        // Both guards end with each iteration, so no case sees the variables of the one before.
        EnvGuard x11("DISPLAY", c.x11);
        EnvGuard wayland("WAYLAND_DISPLAY", c.wayland);
        EXPECT_EQ(CannotOpenDisplay(c.reason), c.message);
    }
}

// Open itself, where nothing serves the display: the same line, and no connection.
TEST(X11Connection, OpenOnADisplayThatNothingServesSaysWhich) {
    EnvGuard x11("DISPLAY", ":6999.0");
    std::string error;
    EXPECT_EQ(win16::backend::x11::X11Connection::Open(error), nullptr);
    EXPECT_EQ(error, "cannot open the display :6999.0");
}

}  // namespace
