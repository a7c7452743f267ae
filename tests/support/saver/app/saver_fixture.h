// Saver-mode tests of the frame on a headless session: a fresh Windows directory per test, an application
// object on the frame whose hooks are recorded, the whole program run through AfxWinMain, and scripted steps
// that run whenever the innermost message loop waits for input (the saver's, the password prompt's, the
// notice's), either at once or once some virtual time has passed since the step before.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "framework/app.h"
#include "saver/app/fx_app.h"
#include "saver/password/password_encoding.h"
#include "saver/password/password_prompt.h"
#include "saver/res/resource.h"
#include "tests/support/saver/saverwnd/probe_wnd.h"
#include "tests/support/test_environment.h"
#include "tests/support/win16/drivers/headless/headless_session.h"
#include "win16/kernel/kernel.h"
#include "win16/user/user.h"

namespace frame_test {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;

// The frame with its hooks recorded; CanStart and PrepareStart can be made to refuse.
class CProbeApp : public CFxApp {
public:
    BOOL canStart = TRUE;
    BOOL prepareStart = TRUE;
    std::vector<std::string> hooks;

    BOOL CanStart() override {
        hooks.push_back("CanStart");
        return canStart;
    }
    BOOL PrepareStart() override {
        hooks.push_back("PrepareStart");
        return prepareStart;
    }
    void RunSaver() override {
        hooks.push_back("RunSaver");
        CFxApp::RunSaver();
    }
    void Configure() override {
        hooks.push_back("Configure");
        CFxApp::Configure();
    }
};

class SaverFixture : public ::testing::Test {
protected:
    explicit SaverFixture(std::uint32_t startClock = 0) : session(kScreenWidth, kScreenHeight, startClock) {}

    void SetUp() override {
        dir_ = test_support::MakeTemporaryDirectory("larko-frame-");
        ASSERT_FALSE(dir_.empty());
        test_support::SetEnv("LARKO_WINDIR", dir_);
        // A run that never settles ends here instead of running on for ever.
        ui().SetTimeLimit(kTimeLimitMs);
        ui().SetIdleHook([this] { return RunNextStep(); });
    }
    void TearDown() override {
        EXPECT_EQ(next_, steps_.size()) << "the run ended before every step had run";
        ui().SetIdleHook(nullptr);
        delete app.m_pMainWnd;  // the saver window object lives until the program ends, as here
        app.m_pMainWnd = nullptr;
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
        test_support::UnsetEnv("LARKO_WINDIR");
    }

    win16::backend::HeadlessBackend& ui() { return session.Backend(); }

    // --- the program -------------------------------------------------------------------------------------
    // The whole program as the entry runs it: AfxWinMain on the application object, its exit code.
    int RunProgram(const std::string& commandLine, HINSTANCE hPrevInstance = HINSTANCE()) {
        commandLine_ = commandLine;
        return AfxWinMain(win16::ProgramInstance(), hPrevInstance, commandLine_.data(), SW_SHOWNORMAL);
    }
    // The run ended through the saver's own quit message, not because the script or the time ran out.
    void ExpectEndedByTheSaver() {
        EXPECT_FALSE(ui().Starved()) << "the saver was still waiting for input when the script ran out";
        EXPECT_FALSE(ui().TimeLimitReached()) << "the saver was still running when the time ran out";
    }

    // --- control.ini -------------------------------------------------------------------------------------
    void PutIni(const std::string& bytes) const { std::ofstream(dir_ + "/control.ini", std::ios::binary) << bytes; }
    std::filesystem::path IniPath() const { return std::filesystem::path(dir_) / "control.ini"; }
    static std::string Encoded(std::string password) {
        EncodePassword(password.data());
        return password;
    }
    // Protection on, with the stored form of `password` in the shared section.
    void ProtectWith(const std::string& password) const {
        PutIni("[ScreenSaver.Larko]\nPWProtected=1\n[ScreenSaver]\nPassword=" + Encoded(password) + "\n");
    }

    // --- scripted steps ----------------------------------------------------------------------------------
    // Steps run in order, one each time the innermost message loop has nothing else to do.
    void Then(std::function<void()> step) { steps_.push_back({0, std::move(step)}); }
    // A step that waits until `ms` of virtual time have passed since the step before it ran.
    void After(std::uint32_t ms, std::function<void()> step) { steps_.push_back({ms, std::move(step)}); }
    void Move(int x, int y) {
        Then([this, x, y] { ui().MoveMouse(x, y); });
    }
    void Press(UINT vk, bool alt = false, bool shift = false) {
        Then([this, vk, alt, shift] { ui().PressKey(static_cast<std::uint16_t>(vk), alt, shift); });
    }
    void Type(std::string text) {
        Then([this, text] { ui().Type(text); });
    }
    // A click in the middle of a control of the window in front.
    void Click(int id) {
        Then([this, id] {
            RECT rc;
            GetWindowRect(GetDlgItem(Front(), id), &rc);
            ui().Click((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
        });
    }

    // --- windows -----------------------------------------------------------------------------------------
    static HWND Front() { return GetActiveWindow(); }
    HWND Saver() const { return app.m_pMainWnd != nullptr ? app.m_pMainWnd->m_hWnd : HWND(); }
    CProbeWnd* Probe() const { return static_cast<CProbeWnd*>(app.m_pMainWnd); }
    static std::string Text(HWND hwnd) {
        char buffer[512];
        GetWindowText(hwnd, buffer, sizeof buffer);
        return buffer;
    }
    static std::string ClassOf(HWND hwnd) {
        char buffer[64];
        GetClassName(hwnd, buffer, sizeof buffer);
        return buffer;
    }
    // The visible dialog boxes (prompt, notice, message boxes), topmost first.
    static std::vector<HWND> Dialogs() {
        std::vector<HWND> found;
        for (HWND w = GetWindow(GetDesktopWindow(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
            if (IsWindowVisible(w) && ClassOf(w) == "#32770") found.push_back(w);
        return found;
    }
    // The password prompt is the dialog with the password field.
    static bool IsPrompt(HWND hwnd) {
        return hwnd && ClassOf(hwnd) == "#32770" && GetDlgItem(hwnd, IDC_PASSWORD_FIELD);
    }
    static bool IsStatic(HWND hwnd) { return lstrcmpi(ClassOf(hwnd).c_str(), "Static") == 0; }
    static bool IsIcon(HWND hwnd) { return IsStatic(hwnd) && (GetWindowLong(hwnd, GWL_STYLE) & 0x0F) == SS_ICON; }
    // The texts of a dialog's static text controls, joined.
    static std::string StaticTexts(HWND dialog) {
        std::string texts;
        for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            if (IsStatic(child) && !IsIcon(child)) texts += Text(child);
        return texts;
    }
    static bool ShowsAnIcon(HWND dialog) {
        for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            if (IsIcon(child)) return true;
        return false;
    }
    static RECT RectOf(HWND hwnd) {
        RECT rc;
        GetWindowRect(hwnd, &rc);
        return rc;
    }
    // A plain top-level window of the test, shown: it asks for the activation.
    static HWND ShowOtherWindow() {
        WNDCLASS wc;
        wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProc(h, m, w, l); };
        wc.hInstance = AfxGetInstanceHandle();
        wc.lpszClassName = "FrameTestOther";
        RegisterClass(&wc);
        const HWND other = CreateWindow("FrameTestOther", "other", WS_POPUP | WS_CAPTION, 20, 20, 100, 80, HWND(),
                                        HMENU(), AfxGetInstanceHandle(), nullptr);
        ShowWindow(other, SW_SHOWNORMAL);
        return other;
    }
    // Sent WM_CLOSE messages, in order, with the virtual time they were sent at.
    std::vector<win16::testing::RecordedMessage> SentCloses() const {
        std::vector<win16::testing::RecordedMessage> out;
        for (const auto& m : session.Messages())
            if (m.message == WM_CLOSE && m.sent) out.push_back(m);
        return out;
    }

    win16::testing::HeadlessSession session;
    CProbeApp app;

private:
    static constexpr std::uint64_t kTimeLimitMs = 120000;

    struct Step {
        std::uint32_t delay;
        std::function<void()> run;
    };
    bool RunNextStep() {
        if (next_ >= steps_.size()) return false;  // nothing left: the run starves and ends
        if (ui().Elapsed() < lastStepAt_ + steps_[next_].delay) return false;  // the clock moves on first
        const std::function<void()> run = steps_[next_++].run;
        lastStepAt_ = ui().Elapsed();
        run();
        // A step that gave no input may have posted messages: an event that changes nothing (a move of no
        // window) wakes the loop, so that they are dispatched before the next step.
        if (!ui().HasPendingInput()) {
            win16::backend::Event wake;
            wake.kind = win16::backend::Event::Kind::WindowMoved;
            wake.window = 0;
            ui().Push(wake);
        }
        return true;
    }

    std::string dir_;
    std::string commandLine_;
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    std::uint64_t lastStepAt_ = 0;
};

}  // namespace frame_test
