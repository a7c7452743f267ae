// Saver-mode tests of the pursuit window on a headless session: the program's own application object
// (theApp) started as the entry starts it, a fresh Windows directory per test, the message loop driven tick
// by tick in virtual time, and a reference painter that builds the expected screen from the decoded sprite
// and icon resources.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "saver/app/larko_app.h"
#include "saver/pursuit/pursuit_model.h"
#include "saver/res/resource.h"
#include "tests/support/saver/pursuit/larko_wnd_testing.h"
#include "tests/support/win16/drivers/headless/headless_session.h"
#include "tests/support/win16/kernel/windows_dir_fixture.h"
#include "win16/gdi/dib.h"
#include "win16/kernel/kernel.h"
#include "win16/kernel/resource.h"
#include "win16/user/user.h"

extern CLarkoApp theApp;

namespace pursuit_test {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;

using Screen = std::vector<std::uint32_t>;

// The decoded resources of the module, as the platform decodes them for LoadBitmap and LoadIcon.
inline win16::gdi::DecodedImage SpriteImage(int frameIndex) {
    auto image = win16::gdi::DecodeBmp(win16::FindBitmapResource(static_cast<UINT>(IDB_SPRITE_FIRST + frameIndex)));
    if (!image) ADD_FAILURE() << "sprite " << IDB_SPRITE_FIRST + frameIndex << " is missing";
    return image.value_or(win16::gdi::DecodedImage{});
}
inline win16::gdi::DecodedImage IconImage(UINT id) {
    auto image = win16::gdi::DecodeIco(win16::FindIconResource(id));
    if (!image) ADD_FAILURE() << "icon " << id << " is missing";
    return image.value_or(win16::gdi::DecodedImage{});
}

// --- the reference painter: what the screen must show -------------------------------------------------------
inline Screen BlackScreen() { return Screen(static_cast<std::size_t>(kScreenWidth) * kScreenHeight, 0); }
inline bool OnScreen(int x, int y) { return x >= 0 && y >= 0 && x < kScreenWidth && y < kScreenHeight; }
// An icon through its mask with its top-left corner on (x, y): opaque pixels take the image, transparent
// ones keep the screen (XOR with the image, which is black there).
inline void PaintIcon(Screen& screen, UINT id, int x, int y) {
    const auto icon = IconImage(id);
    for (int iy = 0; iy < icon.height; ++iy)
        for (int ix = 0; ix < icon.width; ++ix) {
            if (!OnScreen(x + ix, y + iy)) continue;
            const std::size_t i = static_cast<std::size_t>(iy) * icon.width + ix;
            std::uint32_t& px = screen[static_cast<std::size_t>(y + iy) * kScreenWidth + x + ix];
            px = (icon.mask[i] ? px : 0) ^ icon.pixels[i];
        }
}
// A sprite centred on (x, y) by XOR: white sprite pixels invert the screen, black ones leave it.
inline void XorSprite(Screen& screen, int frameIndex, int x, int y) {
    const auto sprite = SpriteImage(frameIndex);
    for (int sy = 0; sy < sprite.height; ++sy)
        for (int sx = 0; sx < sprite.width; ++sx) {
            const int px = x - 17 + sx, py = y - 17 + sy;
            if (OnScreen(px, py))
                screen[static_cast<std::size_t>(py) * kScreenWidth + px] ^=
                    sprite.pixels[static_cast<std::size_t>(sy) * sprite.width + sx];
        }
}
// Where two screens differ: the count and the first differing pixel, for messages.
inline std::string Difference(const Screen& actual, const Screen& expected) {
    std::size_t count = 0, first = 0;
    for (std::size_t i = 0; i < actual.size(); ++i)
        if (actual[i] != expected[i] && count++ == 0) first = i;
    if (count == 0) return "";
    return std::to_string(count) + " pixels differ, the first at (" + std::to_string(first % kScreenWidth) + ", " +
           std::to_string(first / kScreenWidth) + ")";
}

// What the pure model does on its own from the same start: the reference for the window's moves.
struct ModelTick {
    bool retargeted = false;
    PursuitPoint target;
    bool caught = false;
    PursuitPoint pursuer;
    std::int16_t frameIndex = 0;
};
inline std::vector<ModelTick> ModelRun(PursuitPoint cursor, std::uint16_t step, std::uint16_t seed, int ticks) {
    PursuitState s;
    InitialisePursuit(s, cursor, step);
    SeedRandom(s, seed);
    std::vector<ModelTick> out;
    for (int i = 0; i < ticks; ++i) {
        ModelTick t;
        if (s.caught == 1) {
            Retarget(s, kScreenWidth, kScreenHeight);
            t.retargeted = true;
        }
        const StepResult r = StepPursuer(s);
        CommitMove(s, r);
        t.target = s.target;
        t.caught = r.kind == StepKind::Caught;
        t.pursuer = s.pursuer;
        t.frameIndex = s.frameIndex;
        out.push_back(t);
    }
    return out;
}

// The debug output (the window's trace, one line per tick) into a file instead of standard output, from
// construction until Lines() or the end of the scope.
class TraceCapture {
public:
    explicit TraceCapture(std::string path) : path_(std::move(path)) {
        std::fflush(stdout);
        saved_ = dup(STDOUT_FILENO);
        const int fd = open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, STDOUT_FILENO);
        close(fd);
        win16::SetDebugOutputEnabled(true);
    }
    ~TraceCapture() { Stop(); }
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    std::vector<std::string> Lines() {
        Stop();
        std::ifstream in(path_);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

private:
    void Stop() {
        if (saved_ < 0) return;
        win16::SetDebugOutputEnabled(false);
        std::fflush(stdout);
        dup2(saved_, STDOUT_FILENO);
        close(saved_);
        saved_ = -1;
    }

    std::string path_;
    int saved_ = -1;
};

// --- the fixture --------------------------------------------------------------------------------------------
class PursuitFixture : public WindowsDirTest {
protected:
    explicit PursuitFixture(std::uint32_t startClock = 0) : session(kScreenWidth, kScreenHeight, startClock) {}

    void SetUp() override {
        WindowsDirTest::SetUp();
        ResetPursuitWindowForTest();
    }
    void TearDown() override {
        ui().SetIdleHook(nullptr);
        if (IsWindow(Saver())) DestroyWindow(Saver());
        delete theApp.m_pMainWnd;  // the saver window object lives until the program ends, as here
        theApp.m_pMainWnd = nullptr;
        ResetPursuitWindowForTest();
        WindowsDirTest::TearDown();
    }

    win16::backend::HeadlessBackend& ui() { return session.Backend(); }

    void PutIni(const std::string& bytes) const { put("control.ini", bytes); }
    void PutSettings(const std::string& delay, const std::string& distance) const {
        PutIni("[ScreenSaver.Larko]\nMiliSecond=" + delay + "\nDistance=" + distance + "\n");
    }

    // The start as the entry makes it, up to the end of InitInstance: the saver window is created, shown and
    // painted, and no message loop has run yet.
    void StartSaver(int cursorX = kScreenWidth / 2, int cursorY = kScreenHeight / 2) {
        ui().SetCursorPosition(cursorX, cursorY);
        commandLine_ = "/s";
        theApp.m_hInstance = win16::ProgramInstance();
        theApp.m_hPrevInstance = HINSTANCE();
        theApp.m_lpCmdLine = commandLine_.data();
        theApp.m_nCmdShow = SW_SHOWNORMAL;
        ASSERT_TRUE(theApp.InitInstance());
        ASSERT_TRUE(IsWindow(Saver()));
    }
    static HWND Saver() { return theApp.m_pMainWnd != nullptr ? theApp.m_pMainWnd->m_hWnd : HWND(); }

    // The WM_TIMER messages the saver window has received so far, with the virtual time of each.
    std::vector<DWORD> TickTimes() const {
        std::vector<DWORD> times;
        for (const auto& m : session.Messages())
            if (m.message == WM_TIMER && !m.sent && m.hwnd == Saver()) times.push_back(m.time);
        return times;
    }
    std::size_t Ticks() {
        const auto& messages = session.Messages();
        for (; scanned_ < messages.size(); ++scanned_)
            if (messages[scanned_].message == WM_TIMER && !messages[scanned_].sent &&
                messages[scanned_].hwnd == Saver())
                ++ticks_;
        return ticks_;
    }
    // Runs the loop until `n` more ticks have been handled; the virtual clock moves on to each.
    void RunTicks(std::size_t n, std::uint32_t maxMs = 10'000'000) {
        const std::size_t target = Ticks() + n;
        ASSERT_TRUE(session.RunUntil([&] { return Ticks() >= target; }, maxMs)) << "fewer ticks than " << target;
    }

    Screen Pixels() { return ui().Pixels(); }

    win16::testing::HeadlessSession session;

private:
    std::string commandLine_;
    std::size_t scanned_ = 0;
    std::size_t ticks_ = 0;
};

}  // namespace pursuit_test
