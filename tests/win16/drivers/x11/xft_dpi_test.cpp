// Xft.dpi as the X11 backend reads it from the resource database's text (the root window's RESOURCE_MANAGER).
#include "win16/drivers/x11/xft_dpi.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using win16::backend::x11::XftDpiOf;

TEST(XftDpiOf, FindsTheValueAsTheResourceManagerMatchesIt) {
    struct Case {
        const char* database;
        std::optional<std::string> dpi;
    };
    const Case cases[] = {
        {"", std::nullopt},
        // As xrdb writes it: a tab after the colon, one resource a line.
        {"Xft.dpi:\t192\n", "192"},
        {"Xcursor.size:\t24\nXft.dpi:\t144\nXft.hinting:\t1\n", "144"},
        {"Xft.dpi: 192", "192"},  // no last newline
        {"  Xft.dpi  :  288  \r\n", "288"},
        // Other programs' resources, and names that only end alike.
        {"Emacs.dpi:\t192\nXft.dpix:\t192\nmyXft.dpi:\t192\n", std::nullopt},
        // A loose binding counts, a tight binding of the program's name more, whatever the order.
        {"*dpi:\t96\n", "96"},
        {"Xft.dpi:\t192\n*dpi:\t96\n", "192"},
        {"*dpi:\t96\nXft*dpi:\t144\n", "144"},
        {"Xft*dpi:\t144\nXft.dpi:\t192\n", "192"},
        // Of two equal names the last one counts, as xrdb -merge leaves them.
        {"Xft.dpi:\t96\nXft.dpi:\t192\n", "192"},
        // A comment line is no resource.
        {"! Xft.dpi: 192\n", std::nullopt},
        {"Xft.dpi:\n", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(XftDpiOf(c.database), c.dpi) << '"' << c.database << '"';
}

}  // namespace
