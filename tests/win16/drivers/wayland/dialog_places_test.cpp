// Free places for dialogs in USER's screen: none overlaps another, each as near as it can be to where USER
// put it.
#include "win16/drivers/wayland/dialog_places.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using win16::backend::Rect;
using win16::backend::wayland::FreePlace;

TEST(WaylandDialogPlaces, ADialogOverAnotherGoesToTheNearestFreePlace) {
    const Rect screen{0, 0, 1024, 768};
    const Rect setting{371, 287, 652, 481};  // 281 x 194, as the settings dialog is centred
    struct Case {
        const char* what;
        Rect wanted;
        std::vector<Rect> taken;
        std::optional<Rect> place;
    };
    const Case cases[] = {
        {"a free place stays", {10, 10, 110, 60}, {setting}, Rect{10, 10, 110, 60}},
        {"nothing taken", setting, {}, setting},
        {"touching is not overlapping", {652, 287, 752, 387}, {setting}, Rect{652, 287, 752, 387}},
        // The About box centred over the settings dialog: 224 x 166, its top 14 rows into it.
        {"centred over another: just below it", {399, 301, 623, 467}, {setting}, Rect{399, 481, 623, 647}},
        {"nearer its left edge: beside it", {300, 287, 400, 481}, {setting}, Rect{271, 287, 371, 481}},
        {"no room below: above", {399, 500, 623, 700}, {{0, 200, 1024, 768}}, Rect{399, 0, 623, 200}},
        {"the screen's edge counts", {0, 0, 100, 100}, {{0, 0, 1024, 50}}, Rect{0, 50, 100, 150}},
        {"between two taken", {100, 100, 200, 200}, {{0, 0, 1024, 150}, {0, 300, 1024, 768}}, Rect{100, 150, 200, 250}},
        {"no room anywhere", {100, 100, 600, 600}, {{300, 0, 700, 768}}, std::nullopt},
        {"larger than the screen", {0, 0, 2000, 100}, {}, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(FreePlace(c.wanted, c.taken, screen), c.place) << c.what;
}

}  // namespace
