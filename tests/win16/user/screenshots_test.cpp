// Renders the saver's dialog templates and a stop message box in the classic colours, checks the colours
// that matter, and writes PNGs to look at ($LARKO_SCREENSHOT_DIR, else the temporary directory).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/win16/user/dialog_fixture.h"
#include "win16/gdi/gdi.h"

namespace dialog_test {
namespace {

std::string ShotPath(const std::string& name) {
    const char* dir = std::getenv("LARKO_SCREENSHOT_DIR");
    const std::filesystem::path where =
        dir && *dir ? std::filesystem::path(dir) : std::filesystem::temp_directory_path();
    return (where / name).string();
}

class ScreenshotTest : public DialogFixture {
protected:
    void SetUp() override { win16::SetDialogColors(RGB(192, 192, 192), RGB(0, 0, 0)); }
    void TearDown() override { win16::SetDialogColors(RGB(255, 255, 255), RGB(0, 0, 0)); }

    std::uint32_t At(HWND hwnd, int x, int y) {
        POINT p{static_cast<SHORT>(x), static_cast<SHORT>(y)};
        ClientToScreen(hwnd, &p);
        return ui().Pixel(p.x, p.y);
    }
};

struct Template {
    UINT id;
    int field;  // an edit field of the template, 0 for none
};

class SaverTemplateShot : public ScreenshotTest, public ::testing::WithParamInterface<Template> {};

TEST_P(SaverTemplateShot, IsGreyWithWhiteFields) {
    const Template t = GetParam();
    std::uint32_t background = 0, field = 0;
    Script({[&] {
        ui().Present();
        background = At(rec.dlg, 1, 1);
        if (t.field) field = At(Item(t.field), 4, 4);
        ui().WritePng(ShotPath("dialog-" + std::to_string(t.id) + ".png"));
        ui().PressKey(VK_ESCAPE);
    }});
    EXPECT_EQ(Run(t.id), IDCANCEL);
    EXPECT_EQ(background, 0xC0C0C0u);
    if (t.field) {
        EXPECT_EQ(field, 0xFFFFFFu);
    }
}

INSTANTIATE_TEST_SUITE_P(Saver, SaverTemplateShot,
                         ::testing::Values(Template{600, 0}, Template{700, 0}, Template{2000, 105}, Template{2001, 107},
                                           Template{2002, 0}));

// The password fields with a few characters typed, for the look of their stars and inset.
class TypedPasswordShot : public ScreenshotTest, public ::testing::WithParamInterface<Template> {};

TEST_P(TypedPasswordShot, ShowsTheStars) {
    const Template t = GetParam();
    Script({[&] {
                SetFocus(Item(t.field));
                ui().Type("abcd");
            },
            [&] {
                ui().Present();
                ui().WritePng(ShotPath("dialog-" + std::to_string(t.id) + "-typed.png"));
                ui().PressKey(VK_ESCAPE);
            }});
    EXPECT_EQ(Run(t.id), IDCANCEL);
}

INSTANTIATE_TEST_SUITE_P(Saver, TypedPasswordShot, ::testing::Values(Template{2000, 104}, Template{2001, 107}));

TEST_F(ScreenshotTest, SettingsAsTheSaverFillsThem) {
    // The look of the sample in docs/: the settings dialog with its stored values, the spin bars at them.
    std::uint32_t fieldInside = 0;
    Script({[&] {
                SetDlgItemInt(rec.dlg, 104, 90, TRUE);
                SetDlgItemInt(rec.dlg, 105, 9, TRUE);
                EnableWindow(Item(109), FALSE);
                SetScrollRange(Item(101), SB_CTL, 10, 200, FALSE);
                SetScrollPos(Item(101), SB_CTL, 90, FALSE);
                SetScrollRange(Item(102), SB_CTL, 1, 20, FALSE);
                SetScrollPos(Item(102), SB_CTL, 9, FALSE);
            },
            [&] {
                ui().Present();
                fieldInside = At(Item(104), 3, 3);  // a static number field: the dialog's grey
                ui().WritePng(ShotPath("dialog-sample.png"));
                ui().PressKey(VK_ESCAPE);
            }});
    EXPECT_EQ(Run(600), IDCANCEL);
    EXPECT_EQ(fieldInside, 0xC0C0C0u);
}

TEST_F(ScreenshotTest, AClosedDialogLeavesTheDesktopBlack) {
    POINT centre{};
    Script({[&] {
        centre = CentreOf(rec.dlg);
        ui().PressKey(VK_ESCAPE);
    }});
    EXPECT_EQ(Run(700), IDCANCEL);
    ui().Present();
    EXPECT_EQ(ui().Pixel(centre.x, centre.y), 0u);
}

// The About box's first line starts a unit left of the client area; the frame beside it stays the frame. The
// screen is first painted a colour that no frame has, so that a pixel of the frame left unpainted shows.
TEST_F(ScreenshotTest, AControlPastTheClientAreaLeavesTheFrameAlone) {
    constexpr std::uint32_t kBackdrop = 0x123456;  // a colour that neither a frame nor the art has
    const HWND desktop = GetDesktopWindow();
    const HDC screen = GetDC(desktop);
    const RECT all{0, 0, 640, 480};
    const HBRUSH backdrop = CreateSolidBrush(RGB(0x12, 0x34, 0x56));
    FillRect(screen, &all, backdrop);
    ReleaseDC(desktop, screen);
    DeleteObject(backdrop);
    RECT window{}, line{};
    POINT origin{0, 0};
    std::vector<std::string> wrong;
    Script({[&] {
        ui().Present();
        GetWindowRect(rec.dlg, &window);
        GetWindowRect(GetWindow(rec.dlg, GW_CHILD), &line);
        ClientToScreen(rec.dlg, &origin);
        RECT client;
        GetClientRect(rec.dlg, &client);
        // The left frame, column by column, along the whole client area: black, the active caption's blue
        // twice, black.
        const std::uint32_t columns[] = {0x000000, 0x000080, 0x000080, 0x000000};
        for (int y = origin.y; y < origin.y + client.bottom; ++y)
            for (int i = 0; i < 4; ++i)
                if (ui().Pixel(window.left + i, y) != columns[i])
                    wrong.push_back("(" + std::to_string(window.left + i) + ", " + std::to_string(y) + ")");
        for (int y = window.top; y < window.bottom; ++y)
            for (int x = window.left; x < window.right; ++x)
                if (ui().Pixel(x, y) == kBackdrop)
                    wrong.push_back("unpainted at (" + std::to_string(x) + ", " + std::to_string(y) + ")");
        ui().PressKey(VK_ESCAPE);
    }});
    EXPECT_EQ(Run(700), IDCANCEL);
    ASSERT_LT(line.left, origin.x) << "the first line no longer reaches past the client area";
    EXPECT_EQ(origin.x - window.left, 4) << "the modal frame";
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " pixels wrong: " << ::testing::PrintToString(wrong);
}

// The About box with its system menu dropped from the box: the classic menu with only Move and Close
// enabled.
TEST_F(ScreenshotTest, AboutBoxWithItsSystemMenu) {
    Script({[&] {
                RECT rc;
                GetWindowRect(rec.dlg, &rc);
                ui().Click(rc.left + 8, rc.top + 8);
            },
            [&] {
                ui().Present();
                ui().WritePng(ShotPath("about-box-system-menu.png"));
                ui().PressKey(VK_ESCAPE);
            },
            [&] { ui().PressKey(VK_ESCAPE); }});
    EXPECT_EQ(Run(700), IDCANCEL);
}

// From the keyboard the first item starts selected, greyed as it is; Down selects Move.
TEST_F(ScreenshotTest, AboutBoxWithItsSystemMenuFromTheKeyboard) {
    Script({[&] { ui().PressKey(VK_SPACE, /*alt=*/true); },
            [&] {
                ui().Present();
                ui().WritePng(ShotPath("about-box-system-menu-keyboard.png"));
                ui().PressKey(VK_DOWN);
            },
            [&] {
                ui().Present();
                ui().WritePng(ShotPath("about-box-system-menu-move.png"));
                ui().PressKey(VK_ESCAPE);
            },
            [&] { ui().PressKey(VK_ESCAPE); }});
    EXPECT_EQ(Run(700), IDCANCEL);
}

TEST_F(ScreenshotTest, StopMessageBox) {
    std::uint32_t background = 0;
    Script({[&] {
        ui().Present();
        background = At(GetActiveWindow(), 1, 1);
        ui().WritePng(ShotPath("messagebox-stop.png"));
        ui().PressKey(VK_RETURN);
    }});
    MessageBox(HWND{}, "The values for New Password and Retype New Password do not match.\n\nTry again.",
               "Change Password", MB_OK | MB_ICONSTOP);
    EXPECT_EQ(background, 0xC0C0C0u);
}

TEST_F(ScreenshotTest, ExclamationMessageBox) {
    std::uint32_t background = 0;
    Script({[&] {
        ui().Present();
        background = At(GetActiveWindow(), 1, 1);
        ui().WritePng(ShotPath("messagebox-exclamation.png"));
        ui().PressKey(VK_RETURN);
    }});
    EXPECT_EQ(MessageBox(HWND{}, "Incorrect password.", "Larko", MB_OK | MB_ICONEXCLAMATION), IDOK);
    EXPECT_EQ(background, 0xC0C0C0u);
}

TEST_F(ScreenshotTest, EveryControl) {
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
