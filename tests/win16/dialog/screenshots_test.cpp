// Renders the saver's dialog templates and a stop message box in the classic colours, checks the colours
// that matter, and writes PNGs to look at ($LARKO_SCREENSHOT_DIR, else the working directory).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/win16/dialog/dialog_fixture.h"

namespace dialog_test {
namespace {

// The tests queue steps with Script and then open a dialog or message box; the steps run while it
// is up, present the screen and write a PNG under the path built here. Where colours are checked,
// a step stores the pixels in locals of the test, and the comparison follows once the modal call
// has returned.
std::string ShotPath(const std::string& name) {
    const char* dir = std::getenv("LARKO_SCREENSHOT_DIR");
    // An empty variable counts as unset; otherwise the path would become "/" plus the name, in the
    // root directory.
    return (dir && *dir ? std::string(dir) + "/" : std::string()) + name;
}

class ScreenshotTest : public DialogFixture {
protected:
    void SetUp() override { win16::SetDialogColors(RGB(192, 192, 192), RGB(0, 0, 0)); }
    // SetDialogColors names no dialog, so the grey would carry over into later tests; this sets
    // white with black text for them.
    void TearDown() override { win16::SetDialogColors(RGB(255, 255, 255), RGB(0, 0, 0)); }

    // Takes client coordinates. ClientToScreen rewrites the point in place, because Pixel is asked
    // in screen coordinates.
    std::uint32_t At(HWND hwnd, int x, int y) {
        POINT p{static_cast<SHORT>(x), static_cast<SHORT>(y)};
        ClientToScreen(hwnd, &p);
        return ui().Pixel(p.x, p.y);
    }
};

TEST_F(ScreenshotTest, SaverTemplatesAreGreyWithWhiteFields) {
    struct Case {
        UINT id;
        int field;   // an edit field of the template, 0 for none
    };
    const std::vector<Case> cases = {{600, 0}, {700, 0}, {2000, 105}, {2001, 107}, {2002, 0}};
    for (const Case& c : cases) {
        std::uint32_t background = 0, field = 0;
        Script({[&] {
            ui().Present();
            background = At(rec.dlg, 1, 1);
            if (c.field) field = At(Item(c.field), 4, 4);
            ui().WritePng(ShotPath("dialog-" + std::to_string(c.id) + ".png"));
            ui().PressKey(VK_ESCAPE);
        }});
        Run(c.id);
        // The 192 of each channel set in SetUp is 0xC0.
        EXPECT_EQ(background, 0xC0C0C0u) << c.id;
        if (c.field) {
            EXPECT_EQ(field, 0xFFFFFFu) << c.id;
        }
    }
}

TEST_F(ScreenshotTest, StopMessageBox) {
    std::uint32_t background = 0;
    Script({[&] {
        ui().Present();
        background = At(GetActiveWindow(), 1, 1);
        ui().WritePng(ShotPath("messagebox-stop.png"));
        // Return presses OK, the box's only button, which lets MessageBox return.
        ui().PressKey(VK_RETURN);
    }});
    MessageBox(HWND{},
               "The values for New Password and Retype New Password do not match.\n\nTry again.",
               "Change Password", MB_OK | MB_ICONSTOP);
    EXPECT_EQ(background, 0xC0C0C0u);
}

TEST_F(ScreenshotTest, EveryControl) {
    // No pixel is compared here: the controls are given contents, and the result is a picture to
    // look at.
    Script({[&] {
        SetDlgItemText(rec.dlg, kName, "Text");
        SetDlgItemText(rec.dlg, kSecret, "secret");
        SetDlgItemInt(rec.dlg, kNumber, 90, TRUE);
        CheckDlgButton(rec.dlg, kCheck, 1);
        SetScrollRange(Item(kBar), SB_CTL, 0, 10, FALSE);
        SetScrollPos(Item(kBar), SB_CTL, 3, TRUE);
    },
            [&] {
                ui().Present();
                ui().WritePng(ShotPath("dialog-every-control.png"));
            }});
    Run(kEveryControl);
}

}  // namespace
}  // namespace dialog_test
