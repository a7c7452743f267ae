// The scenes behind the README's pictures.
#include "tools/docs/picture_scenes.h"

#ifdef _WIN32
#include <process.h>
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "saver/password/password_encoding.h"
#include "saver/res/resource.h"
#include "saver/settings/setting_dlg.h"
#include "tests/support/test_environment.h"
#include "tools/art/art_sheet.h"
#include "tools/docs/apng_writer.h"
#include "win16/drivers/headless/headless_backend.h"
#include "win16/entry/program.h"
#include "win16/gdi/dib.h"
#include "win16/user/user.h"

namespace docs_pictures {

namespace {

// One run of the program in memory: a fresh Windows directory holding `ini`, a headless screen whose clock
// starts at 0, and steps that run one at a time whenever the innermost message loop waits for input, each
// once its condition holds (the clock moves on to the next timer meanwhile).
class ProgramRun {
public:
    ProgramRun(int width, int height, const std::string& ini) : backend_(width, height, 0) {
        dir_ = test_support::MakeTemporaryDirectory("larko-docs-");
        if (dir_.empty()) {
            failed_ = true;
            return;
        }
        if (!ini.empty()) std::ofstream(dir_ + "/control.ini", std::ios::binary) << ini;
        test_support::SetEnv("LARKO_WINDIR", dir_);
        win16::backend::SetCurrent(&backend_);
        win16::SetMessageObserver([this](const MSG& m, bool sent) {
            if (m.message == WM_TIMER && !sent && m.hwnd && !GetParent(m.hwnd)) ++ticks_;
        });
        backend_.SetIdleHook([this] { return RunNextStep(); });
    }
    ~ProgramRun() {
        backend_.SetIdleHook(nullptr);
        win16::SetMessageObserver(nullptr);
        win16::backend::SetCurrent(nullptr);
        std::error_code ignored;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
    }
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    win16::backend::HeadlessBackend& ui() { return backend_; }
    unsigned Ticks() const { return ticks_; }

    void Then(std::function<void()> step) { steps_.push_back({nullptr, std::move(step)}); }
    void When(std::function<bool()> ready, std::function<void()> step) {
        steps_.push_back({std::move(ready), std::move(step)});
    }

    // The program's WinMain with this command line; true when it ended with 0 after every step had run and
    // every picture was written.
    bool Program(const char* commandLine) {
        if (failed_) return false;
        std::string line = commandLine;
        const int result = WinMain(win16::ProgramInstance(), HINSTANCE(), line.data(), SW_SHOWNORMAL);
        return result == 0 && next_ == steps_.size() && !failed_ && !backend_.Starved();
    }

    // A part of the screen, or the whole window in front, as a PNG.
    void Shot(const RECT& area, const std::string& path) {
        const std::vector<std::uint32_t> pixels = backend_.Pixels();
        const int pitch = backend_.Screen().Width();
        const std::uint32_t* origin = pixels.data() + static_cast<std::size_t>(area.top) * pitch + area.left;
        if (!win16::gdi::WritePng(path.c_str(), origin, area.right - area.left, area.bottom - area.top, pitch)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            failed_ = true;
        }
    }
    void ShotOfFront(const std::string& path) { Shot(FrontRect(), path); }
    static RECT FrontRect() {
        RECT rc;
        GetWindowRect(GetActiveWindow(), &rc);
        return rc;
    }
    // A click in the middle of a control of the window in front.
    void Click(int id) {
        RECT rc;
        GetWindowRect(GetDlgItem(GetActiveWindow(), id), &rc);
        backend_.Click((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    }

private:
    struct Step {
        std::function<bool()> ready;
        std::function<void()> run;
    };
    bool RunNextStep() {
        if (next_ >= steps_.size()) return false;  // nothing left: the run starves and ends
        if (steps_[next_].ready && !steps_[next_].ready()) return false;
        steps_[next_++].run();
        // A step that gave no input hands control back to the loop with an event that changes nothing.
        if (!backend_.HasPendingInput()) {
            win16::backend::Event nudge;
            nudge.kind = win16::backend::Event::Kind::FocusGained;
            backend_.Push(nudge);
        }
        return true;
    }

    win16::backend::HeadlessBackend backend_;
    std::string dir_;
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    unsigned ticks_ = 0;
    bool failed_ = false;
};

// The saver after 400 ticks at the default settings: the caught mice, the current target and the cat.
bool DrawSaverRun(const std::string& dir) {
    ProgramRun run(640, 480, "");
    run.When([&] { return run.Ticks() >= 400; },
             [&] {
                 run.Shot(RECT{0, 0, 640, 480}, dir + "/saver-run.png");
                 run.ui().PressKey('A');
             });
    return run.Program("/s");
}

// The chase, the README's first picture: the saver at the default settings on a 400 x 240 screen, from its
// first frame through its first 80 ticks (over 7 s), each frame shown for as long as the program's clock ran
// until the next, drawn at scale 2 as a high-density screen shows it, so that the cat reads at a glance.
bool DrawChase(const std::string& dir) {
    constexpr int kWidth = 400, kHeight = 240, kScale = 2;
    constexpr unsigned kTicks = 80;
    ProgramRun run(kWidth, kHeight, "");
    docs_pictures::Animation chase{kWidth * kScale, kHeight * kScale, {}};
    DWORD shownAt = 0;
    auto capture = [&] {
        const DWORD now = GetTickCount();
        if (!chase.frames.empty()) chase.frames.back().delayMs = now - shownAt;
        shownAt = now;
        const std::vector<std::uint32_t> screen = run.ui().Pixels();
        const int pitch = run.ui().Screen().Width();
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(chase.width) * chase.height);
        for (int y = 0; y < chase.height; ++y)
            for (int x = 0; x < chase.width; ++x)
                pixels[static_cast<std::size_t>(y) * chase.width + x] =
                    screen[static_cast<std::size_t>(y / kScale) * pitch + x / kScale];
        chase.frames.push_back({std::move(pixels), 0});
    };
    run.Then(capture);
    for (unsigned tick = 1; tick <= kTicks; ++tick) run.When([&run, tick] { return run.Ticks() >= tick; }, capture);
    bool written = false;
    run.Then([&] {
        // The last frame shows as long as the others, before the loop starts again.
        chase.frames.back().delayMs = chase.frames[chase.frames.size() - 2].delayMs;
        std::string error;
        written = WriteApng(dir + "/chase.png", chase, error);
        if (!written) std::fprintf(stderr, "chase.png: %s\n", error.c_str());
        run.ui().PressKey('A');
    });
    return run.Program("/s") && written;
}

// The settings as a protected saver has them, the About box over them, and the change-password dialog in its
// first-password state with a password typed.
bool DrawDialogs(const std::string& dir) {
    ProgramRun run(640, 480, "[ScreenSaver.Larko]\nMiliSecond=90\nDistance=9\nPWProtected=1\n");
    run.Then([&] {
        run.ShotOfFront(dir + "/settings-dialog.png");
        run.Click(IDC_ABOUT_BUTTON);
    });
    run.Then([&] {
        run.ShotOfFront(dir + "/about-box.png");
        run.ui().PressKey(VK_ESCAPE);
    });
    run.Then([&] { run.Click(IDC_SET_PASSWORD_BUTTON); });
    run.Then([&] { run.ui().Type("secret"); });
    run.Then([&] {
        run.ShotOfFront(dir + "/change-password.png");
        run.ui().PressKey(VK_ESCAPE);
    });
    run.Then([&] { run.ui().PressKey(VK_ESCAPE); });
    return run.Program("");
}

// The password prompt that a movement of the mouse brings up over a protected saver: 360 x 240 pixels around
// its middle, with some of the saver's black.
bool DrawPasswordPrompt(const std::string& dir) {
    constexpr int kWidth = 360, kHeight = 240;
    std::string stored = "Secret";
    EncodePassword(stored.data());
    ProgramRun run(1024, 768, "[ScreenSaver.Larko]\nPWProtected=1\n[ScreenSaver]\nPassword=" + stored + "\n");
    run.Then([&] { run.ui().MoveMouse(513, 384); });
    run.Then([&] {
        const RECT prompt = ProgramRun::FrontRect();
        const int x = (prompt.left + prompt.right - kWidth) / 2, y = (prompt.top + prompt.bottom - kHeight) / 2;
        run.Shot(RECT{static_cast<SHORT>(x), static_cast<SHORT>(y), static_cast<SHORT>(x + kWidth),
                      static_cast<SHORT>(y + kHeight)},
                 dir + "/password-prompt.png");
        run.ui().Type("Secret\n");
    });
    return run.Program("/s");
}

bool DrawContactSheet(const std::string& dir) {
    std::string error;
    if (larko::art::WriteContactSheet(LARKO_ART_GRID_DIR, dir + "/contact-sheet.png", error)) return true;
    std::fprintf(stderr, "contact sheet: %s\n", error.c_str());
    return false;
}

struct Scene {
    std::vector<std::string> pictures;
    bool (*draw)(const std::string& dir);
    bool animated = false;
};

const std::vector<Scene>& Scenes() {
    static const std::vector<Scene> scenes = {
        {{"chase.png"}, DrawChase, true},
        {{"saver-run.png"}, DrawSaverRun},
        {{"settings-dialog.png", "about-box.png", "change-password.png"}, DrawDialogs},
        {{"password-prompt.png"}, DrawPasswordPrompt},
        {{"contact-sheet.png"}, DrawContactSheet},
    };
    return scenes;
}

#ifdef _WIN32
// Windows has no fork: this program is started again to draw the scene (DrawScene).
bool InItsOwnProcess(std::size_t scene, const std::string& dir) {
    std::fflush(nullptr);
    const char* self = _pgmptr;  // this program's path, as the C runtime keeps it
    if (!self) return false;
    // The C runtime joins the arguments with blanks as they are: a path with blanks needs its quotes.
    const std::string quotedSelf = "\"" + std::string(self) + "\"", quotedDir = "\"" + dir + "\"";
    const std::string index = std::to_string(scene);
    return _spawnl(_P_WAIT, self, quotedSelf.c_str(), "scene", index.c_str(), quotedDir.c_str(), nullptr) == 0;
}
#else
bool InItsOwnProcess(std::size_t scene, const std::string& dir) {
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        const bool ok = DrawScene(scene, dir);
        std::fflush(nullptr);
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
#endif

}  // namespace

std::vector<std::string> PictureNames() {
    std::vector<std::string> names;
    for (const Scene& scene : Scenes()) names.insert(names.end(), scene.pictures.begin(), scene.pictures.end());
    return names;
}

bool IsAnimated(const std::string& name) {
    for (const Scene& scene : Scenes())
        if (scene.animated && std::find(scene.pictures.begin(), scene.pictures.end(), name) != scene.pictures.end())
            return true;
    return false;
}

bool DrawPictures(const std::string& dir, std::string& error) {
    for (std::size_t i = 0; i < Scenes().size(); ++i) {
        if (InItsOwnProcess(i, dir)) continue;
        error += error.empty() ? "could not draw" : ",";
        for (const std::string& name : Scenes()[i].pictures) error += " " + name;
    }
    return error.empty();
}

bool DrawScene(std::size_t index, const std::string& dir) {
    return index < Scenes().size() && Scenes()[index].draw(dir);
}

}  // namespace docs_pictures
