// Configuration-mode tests on a headless session: a fresh Windows directory per test, this saver's
// application object with its strings, and scripted steps that run whenever the innermost modal loop
// waits for input (the settings dialog, a dialog over it, a message box), reaching controls through the
// real input path: clicks at a control's screen position, keys, typing.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "saver/app/larko_app.h"
#include "saver/password/password_encoding.h"
#include "tests/support/test_environment.h"
#include "tests/support/win16/drivers/headless/headless_session.h"
#include "win16/gdi/dib.h"
#include "win16/kernel/kernel.h"
#include "win16/user/user.h"

namespace config_test {

class ConfigFixture : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = test_support::MakeTemporaryDirectory("larko-config-");
        ASSERT_FALSE(dir_.empty());
        test_support::SetEnv("LARKO_WINDIR", dir_);
        app.SetDialogBkColor(RGB(192, 192, 192), RGB(0, 0, 0));
        app.LoadAppStrings();
        ui().SetIdleHook([this] {
            if (next_ >= steps_.size()) return false;  // nothing left: the run starves and ends
            steps_[next_++]();
            return true;
        });
    }
    void TearDown() override {
        EXPECT_EQ(next_, steps_.size()) << "the dialogs closed before every step had run";
        ui().SetIdleHook(nullptr);
        std::error_code ignored;
        std::filesystem::permissions(IniPath(),
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, ignored);
        std::filesystem::remove_all(dir_, ignored);
        test_support::UnsetEnv("LARKO_WINDIR");
    }

    win16::backend::HeadlessBackend& ui() { return session.Backend(); }

    // --- control.ini -------------------------------------------------------------------------------------
    std::string IniPath() const { return dir_ + "/control.ini"; }
    void PutIni(const std::string& bytes) const { std::ofstream(IniPath(), std::ios::binary) << bytes; }
    bool IniExists() const { return std::filesystem::exists(IniPath()); }
    std::string Ini() const {
        std::ifstream in(IniPath(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::string IniValue(const char* section, const char* key) const {
        char buffer[64];
        GetPrivateProfileString(section, key, "<missing>", buffer, sizeof buffer, "control.ini");
        return buffer;
    }
    // The profile functions refuse to replace a file without write permission, root or not.
    void MakeIniReadOnly(bool readOnly) const { chmod(IniPath().c_str(), readOnly ? 0444 : 0644); }
    static std::string Encoded(std::string password) {
        EncodePassword(password.data());
        return password;
    }

    // --- scripted steps ----------------------------------------------------------------------------------
    // Steps run in order, one each time the innermost modal loop has nothing else to do.
    void Then(std::function<void()> step) { steps_.push_back(std::move(step)); }
    void Type(std::string text) {
        Then([this, text] { ui().Type(text); });
    }
    void Press(UINT vk, bool alt = false, bool shift = false) {
        Then([this, vk, alt, shift] { ui().PressKey(vk, alt, shift); });
    }
    void Click(int id) {
        Then([this, id] {
            const RECT rc = ItemRect(id);
            ui().Click((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
        });
    }
    // The arrows of a vertical scroll bar sit at its two ends; two pixels in from the end hits them.
    void ClickArrow(int id, bool up) {
        Then([this, id, up] {
            const RECT rc = ItemRect(id);
            ui().Click((rc.left + rc.right) / 2, up ? rc.top + 2 : rc.bottom - 3);
        });
    }

    // --- the window in front -----------------------------------------------------------------------------
    static HWND Front() { return GetActiveWindow(); }
    static HWND Item(int id) { return GetDlgItem(Front(), id); }
    static RECT ItemRect(int id) {
        RECT rc;
        GetWindowRect(Item(id), &rc);
        return rc;
    }
    static std::string Text(HWND hwnd) {
        char buffer[512];
        GetWindowText(hwnd, buffer, sizeof buffer);
        return buffer;
    }
    static std::string ItemText(int id) { return Text(Item(id)); }
    static bool Enabled(int id) { return IsWindowEnabled(Item(id)) != FALSE; }
    static bool HasFocus(int id) { return GetFocus() == Item(id); }
    static int DefaultId() {
        return static_cast<SHORT>(LOWORD(static_cast<DWORD>(SendMessage(Front(), DM_GETDEFID, 0, 0))));
    }

    // A message box in front: its caption, its texts and whether it shows an icon.
    struct Box {
        std::string caption;
        std::string text;
        bool icon = false;
    };
    static Box FrontBox() {
        Box box{Text(Front()), "", false};
        for (HWND child = GetWindow(Front(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            char cls[32];
            GetClassName(child, cls, sizeof cls);
            if (lstrcmpi(cls, "Static") != 0) continue;
            if ((GetWindowLong(child, GWL_STYLE) & 0x0F) == SS_ICON) {
                box.icon = true;
            } else {
                box.text += Text(child);
            }
        }
        return box;
    }

    // The screen area of the window in front, as a PNG, into $LARKO_SCREENSHOT_DIR or else the test's
    // directory.
    std::string Screenshot(const std::string& name) {
        const char* where = std::getenv("LARKO_SCREENSHOT_DIR");
        const std::string path = (where != nullptr ? std::string(where) : dir_) + "/" + name;
        RECT rc;
        GetWindowRect(Front(), &rc);
        const std::vector<std::uint32_t> pixels = ui().Pixels();
        const int pitch = ui().Screen().Width();
        const std::uint32_t* origin = pixels.data() + static_cast<std::size_t>(rc.top) * pitch + rc.left;
        EXPECT_TRUE(win16::gdi::WritePng(path.c_str(), origin, rc.right - rc.left, rc.bottom - rc.top, pitch)) << path;
        return path;
    }

    win16::testing::HeadlessSession session;
    CLarkoApp app;

private:
    std::string dir_;
    std::vector<std::function<void()>> steps_;
    std::size_t next_ = 0;
};

}  // namespace config_test
