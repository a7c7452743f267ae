// The SDL2 backend: OS windows for USER's top-level windows, the screen framebuffer, input and the clock.
#include "win16/backend/sdl/sdl_backend.h"

#include <SDL.h>
#include <dlfcn.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <string>
#include <unistd.h>
#include <vector>

#include "win16/backend/sdl/dirty_region.h"
#include "win16/backend/sdl/latin1.h"
#include "win16/backend/sdl/sdl_keys.h"
#include "win16/backend/sdl/window_manager.h"

namespace win16::backend {

namespace {

bool EnvFlag(const char* name) {
    const char* value = std::getenv(name);
    return value && std::strcmp(value, "1") == 0;
}

[[noreturn]] void PlatformFailure(const char* what) {
    std::fprintf(stderr, "larko: %s: %s\n", what, SDL_GetError());
    SDL_Quit();
    std::exit(1);
}

// Xlib ends the process on a lost connection with a message of its own; say it in ours. SDL loads libX11
// itself, so the handler is installed through the library SDL has already loaded.
int OnDisplayLost(void*) {
    static const char kText[] = "larko: lost the connection to the display\n";
    [[maybe_unused]] auto written = write(STDERR_FILENO, kText, sizeof kText - 1);
    _exit(1);
}

void InstallDisplayLostHandler() {
    void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (!x11) return;  // not on X11
    using Handler = int (*)(void*);
    using SetHandler = Handler (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(x11, "XSetIOErrorHandler"))) set(&OnDisplayLost);
    dlclose(x11);
}

// Screen-sized memory straight from the kernel: zero-filled and not resident until drawn on (calloc may
// hand out heap memory that it clears, which makes every page resident at once).
std::uint32_t* AllocateScreen(int width, int height) {
    void* p = mmap(nullptr, static_cast<std::size_t>(width) * height * 4, PROT_READ | PROT_WRITE,
                   MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return p == MAP_FAILED ? nullptr : static_cast<std::uint32_t*>(p);
}

void FreeScreen(std::uint32_t* pixels, int width, int height) {
    if (pixels) munmap(pixels, static_cast<std::size_t>(width) * height * 4);
}

// Whether `pixels` starts a System V shared memory segment of which no page is resident yet: SDL's X11
// window surface with MIT-SHM, a new private segment for each new window or size, which the kernel fills
// with zeros. (SDL's other window surfaces come from malloc and may hold anything.)
bool FreshSharedMemory(const void* pixels, std::size_t bytes) {
    const auto start = reinterpret_cast<std::uintptr_t>(pixels);
    FILE* maps = std::fopen("/proc/self/maps", "r");
    if (!maps) return false;
    bool shared = false;
    char line[512];
    while (std::fgets(line, sizeof line, maps)) {
        unsigned long from = 0, to = 0;
        char perms[5] = {};
        int pathAt = 0;
        if (std::sscanf(line, "%lx-%lx %4s %*s %*s %*s %n", &from, &to, perms, &pathAt) < 3) continue;
        if (from != start) continue;
        shared = to - from >= bytes && perms[3] == 's' && pathAt > 0 && std::strncmp(line + pathAt, "/SYSV", 5) == 0;
        break;
    }
    std::fclose(maps);
    if (!shared) return false;
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    std::vector<unsigned char> resident((bytes + page - 1) / page);
    if (mincore(const_cast<void*>(pixels), bytes, resident.data()) != 0) return false;
    return std::none_of(resident.begin(), resident.end(), [](unsigned char r) { return r & 1; });
}

// Copies rectangle `r` of the picture (pitches in pixels). Into memory known to be all zero only what is not
// 0 is written, a page's worth at a time, so that black stays untouched there and does not become resident.
void CopyPicture(std::uint32_t* dst, int dstPitch, const std::uint32_t* src, int srcPitch, const Rect& r,
                 bool dstAllZero) {
    constexpr int kChunk = 1024;   // pixels: one page
    for (int y = r.top; y < r.bottom; ++y) {
        std::uint32_t* to = dst + static_cast<std::size_t>(y) * dstPitch;
        const std::uint32_t* from = src + static_cast<std::size_t>(y) * srcPitch;
        for (int x = r.left; x < r.right; x += kChunk) {
            const int n = std::min(kChunk, r.right - x);
            if (dstAllZero) {
                std::uint32_t any = 0;
                for (int i = 0; i < n; ++i) any |= from[x + i];
                if (any == 0) continue;
            }
            std::memcpy(to + x, from + x, static_cast<std::size_t>(n) * 4);
        }
    }
}

// One OS window standing for one of USER's top-level windows.
struct OsWindow {
    std::uint32_t id = 0;
    SDL_Window* window = nullptr;
    Rect rect;            // as USER last reported it, screen coordinates
    Rect dragLocal;       // the caption area in window coordinates
    std::uint32_t owner = 0;
    std::string title;
    bool topmost = false;
    bool fullScreen = false;
    bool direct = false;  // its surface is the screen framebuffer
    bool needsFull = true;
};

SDL_HitTestResult HitTest(SDL_Window*, const SDL_Point* point, void* data) {
    const auto* w = static_cast<const OsWindow*>(data);
    const Rect& d = w->dragLocal;
    const bool inside = point->x >= d.left && point->x < d.right && point->y >= d.top && point->y < d.bottom;
    return inside ? SDL_HITTEST_DRAGGABLE : SDL_HITTEST_NORMAL;
}

class SdlBackend final : public Backend {
public:
    bool Open(std::string& error);
    ~SdlBackend() override;

    int ScreenWidth() const override { return width_; }
    int ScreenHeight() const override { return height_; }
    Surface& Screen() override { return screen_; }
    void Invalidate(const Rect& r) override { dirty_.Add(r); }
    void Present() override;
    void TopLevelChanged(std::span<const TopLevelWindow> windowsTopFirst) override;
    std::uint32_t Now() override { return static_cast<std::uint32_t>(SDL_GetTicks64()); }
    std::optional<Event> WaitEvent(std::optional<std::uint32_t> deadline) override;
    std::optional<Event> PollEvent() override;
    void SetCursorVisible(bool visible) override;
    void GetCursorPos(int& x, int& y) override {
        x = cursorX_;
        y = cursorY_;
    }

private:
    Rect ScreenRect() const { return {0, 0, width_, height_}; }
    OsWindow* FindById(std::uint32_t id);
    OsWindow* FindBySdlId(Uint32 sdlId);
    bool AnyWindowShown() const { return !windows_.empty(); }

    void ShowFullScreen(const TopLevelWindow& w);
    void SyncWindows(std::span<const TopLevelWindow> windowsTopFirst);
    OsWindow& CreateOsWindow(const TopLevelWindow& w);
    void DestroyOsWindow(std::size_t index, std::span<const Rect> keep);
    void DestroyAllWindows(std::span<const Rect> keep);

    bool AttachSurface(OsWindow& w);
    void DetachSurface(std::span<const Rect> keep);
    void PresentWindow(OsWindow& w, const std::vector<Rect>& screenRects);
    void SendRects(OsWindow& w, const std::vector<SDL_Rect>& rects);
    static bool SurfaceStillValid(OsWindow& w) {
        const SDL_Rect none{0, 0, 0, 0};
        return SDL_UpdateWindowSurfaceRects(w.window, &none, 1) == 0;
    }

    void Translate(const SDL_Event& e);
    void TranslateWindowEvent(const SDL_WindowEvent& e);
    void TranslateText(const char* utf8);
    void Push(Event ev) { pending_.push_back(ev); }
    bool OtherWindowGainsFocus();
    void ScreenPoint(Uint32 sdlId, int localX, int localY, int& x, int& y);
    void ReportFirstFrame();
    void ReportBytes() const;

    int width_ = 0, height_ = 0;
    int originX_ = 0, originY_ = 0;     // the display's top-left on the OS desktop
    std::uint32_t* ownPixels_ = nullptr; // the framebuffer while no OS surface can be it
    Surface screen_;
    DirtyRegion dirty_;
    std::vector<std::unique_ptr<OsWindow>> windows_;
    std::uint32_t topId_ = 0;
    std::deque<Event> pending_;
    int cursorX_ = 0, cursorY_ = 0;
    bool cursorVisible_ = true;
    bool focused_ = false;
    SDL_Keycode lastKeySym_ = SDLK_UNKNOWN;
    Uint16 lastKeyMod_ = 0;

    bool reportFirstFrame_ = false;
    bool firstFrameDone_ = false;
    bool reportBytes_ = false;
    std::uint32_t presentBytes_ = 0;        // of the present under way
    std::vector<std::uint32_t> bytesPerPresent_;
};

bool SdlBackend::Open(std::string& error) {
    // A screen saver must not keep the desktop's own screen saver from starting.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // The window surface in plain memory: through software OpenGL it costs many times the CPU and memory.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // SDL_QUIT then comes only from SIGINT and SIGTERM; closing a window is the window's own request.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");

    bool ok = SDL_Init(SDL_INIT_VIDEO) == 0 && SDL_GetNumVideoDisplays() > 0;
    if (!ok) {
        // Where XRandR lists no monitor, SDL finds no display unless it asks the core protocol instead.
        SDL_Quit();
        setenv("SDL_VIDEO_X11_XRANDR", "0", 1);
        ok = SDL_Init(SDL_INIT_VIDEO) == 0 && SDL_GetNumVideoDisplays() > 0;
    }
    if (!ok) {
        error = SDL_GetError();
        if (error.empty()) error = "no display found";
        SDL_Quit();
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) {
        error = std::string("only the \"") + (driver ? driver : "?") + "\" video driver answered";
        SDL_Quit();
        return false;
    }
    if (std::strcmp(driver, "x11") == 0) InstallDisplayLostHandler();

    SDL_DisplayMode mode;
    SDL_Rect bounds;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0 || SDL_GetDisplayBounds(0, &bounds) != 0) {
        error = SDL_GetError();
        SDL_Quit();
        return false;
    }
    width_ = mode.w;
    height_ = mode.h;
    originX_ = bounds.x;
    originY_ = bounds.y;
    ownPixels_ = AllocateScreen(width_, height_);
    if (!ownPixels_) {
        error = "out of memory for the screen";
        SDL_Quit();
        return false;
    }
    screen_ = {ownPixels_, width_, height_, width_, NewZeroEpoch()};
    dirty_.SetBounds(ScreenRect());

    int gx = 0, gy = 0;
    SDL_GetGlobalMouseState(&gx, &gy);
    cursorX_ = gx - originX_;
    cursorY_ = gy - originY_;
    reportFirstFrame_ = EnvFlag("LARKO_REPORT_FIRST_FRAME");
    reportBytes_ = EnvFlag("LARKO_REPORT_DISPLAY_BYTES");
    return true;
}

SdlBackend::~SdlBackend() {
    if (reportBytes_) ReportBytes();
    DestroyAllWindows({});
    FreeScreen(ownPixels_, width_, height_);
    // Gives back the cursor and the keyboard.
    SDL_Quit();
}

OsWindow* SdlBackend::FindById(std::uint32_t id) {
    for (auto& w : windows_)
        if (w->id == id) return w.get();
    return nullptr;
}

OsWindow* SdlBackend::FindBySdlId(Uint32 sdlId) {
    for (auto& w : windows_)
        if (SDL_GetWindowID(w->window) == sdlId) return w.get();
    return nullptr;
}

// ---------------------------------------------------------------------------------------------------------
// Windows.

void SdlBackend::TopLevelChanged(std::span<const TopLevelWindow> windowsTopFirst) {
    const TopLevelWindow* full = nullptr;
    for (const TopLevelWindow& w : windowsTopFirst) {
        if (w.visible && w.fullScreen) {
            full = &w;
            break;
        }
    }
    if (full) {
        ShowFullScreen(*full);
    } else {
        SyncWindows(windowsTopFirst);
    }
}

void SdlBackend::ShowFullScreen(const TopLevelWindow& w) {
    if (windows_.size() == 1 && windows_[0]->fullScreen && windows_[0]->id == w.id) {
        SDL_SetWindowAlwaysOnTop(windows_[0]->window, w.topmost ? SDL_TRUE : SDL_FALSE);
        return;
    }
    const Rect all = ScreenRect();
    DestroyAllWindows({&all, 1});
    const std::string title = Latin1ToUtf8(w.title ? w.title : "");
    Uint32 flags = SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN;
    if (w.topmost) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    SDL_Window* window = SDL_CreateWindow(title.c_str(), originX_, originY_, width_, height_, flags);
    if (!window) PlatformFailure("cannot open the full-screen window");
    // A window manager puts a full-screen window above its panels; a bare X server shows the borderless
    // window as it is, while SDL would wait for an answer that never comes. Under a window manager the window
    // asks for a frame, which a full-screen window never gets: SDL waits 100 ms on showing a borderless window
    // for frame sizes that the window manager has no reason to send.
    if (WindowManagerRuns(window)) {
        SDL_SetWindowBordered(window, SDL_TRUE);
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    SDL_ShowWindow(window);
    auto os = std::make_unique<OsWindow>();
    os->id = w.id;
    os->window = window;
    os->rect = ScreenRect();
    os->owner = w.owner;
    os->fullScreen = true;
    windows_.push_back(std::move(os));
    topId_ = w.id;
    AttachSurface(*windows_.back());
    // Desktop shortcuts must not reach other programs while the saver runs.
    SDL_SetWindowKeyboardGrab(window, SDL_TRUE);
    SDL_ShowCursor(cursorVisible_ ? SDL_ENABLE : SDL_DISABLE);
    SDL_RaiseWindow(window);
}

// The full-screen window's surface becomes the framebuffer when it has the framebuffer's layout, so that
// the screen is held once, not twice. Otherwise its content is copied on Present.
bool SdlBackend::AttachSurface(OsWindow& w) {
    SDL_Surface* surface = SDL_GetWindowSurface(w.window);
    if (!surface) PlatformFailure("cannot draw into the full-screen window");
    const bool fits = surface->format->format == SDL_PIXELFORMAT_RGB888 && surface->w == width_ &&
                      surface->h == height_ && surface->pitch % 4 == 0;
    if (!fits) {
        if (!ownPixels_) {
            ownPixels_ = AllocateScreen(width_, height_);
            if (!ownPixels_) PlatformFailure("out of memory for the screen");
            CopyPicture(ownPixels_, width_, screen_.pixels, screen_.pitch, ScreenRect(), true);
            screen_ = {ownPixels_, width_, height_, width_, screen_.zeroEpoch};
        }
        w.direct = false;
        w.needsFull = true;
        return false;
    }
    auto* target = static_cast<std::uint32_t*>(surface->pixels);
    const int pitch = surface->pitch / 4;
    if (screen_.pixels != target) {
        CopyPicture(target, pitch, screen_.pixels, screen_.pitch, ScreenRect(),
                    FreshSharedMemory(target, static_cast<std::size_t>(surface->pitch) * height_));
    }
    FreeScreen(ownPixels_, width_, height_);
    ownPixels_ = nullptr;
    // Every pixel carried over: what GDI knows of the picture holds for the new memory too.
    screen_ = {target, width_, height_, pitch, screen_.zeroEpoch};
    w.direct = true;
    w.needsFull = true;
    return true;
}

// Before the full-screen window's surface goes away, the framebuffer moves back into memory of our own.
// Only the parts in `keep` (the windows that stay) are carried over: when the saver ends, nothing is, and
// the screen is never held twice.
void SdlBackend::DetachSurface(std::span<const Rect> keep) {
    if (ownPixels_) return;
    ownPixels_ = AllocateScreen(width_, height_);
    if (!ownPixels_) PlatformFailure("out of memory for the screen");
    for (const Rect& k : keep)
        CopyPicture(ownPixels_, width_, screen_.pixels, screen_.pitch, Intersect(k, ScreenRect()), true);
    // Pixels are carried over or left 0; with nothing kept the memory is all zero again.
    screen_ = {ownPixels_, width_, height_, width_, keep.empty() ? NewZeroEpoch() : screen_.zeroEpoch};
}

void SdlBackend::SyncWindows(std::span<const TopLevelWindow> windowsTopFirst) {
    std::vector<Rect> keep;
    for (const TopLevelWindow& w : windowsTopFirst)
        if (w.visible) keep.push_back(w.rect);
    for (std::size_t i = windows_.size(); i-- > 0;) {
        const OsWindow& os = *windows_[i];
        const bool stays = std::any_of(windowsTopFirst.begin(), windowsTopFirst.end(), [&](const TopLevelWindow& w) {
            return w.id == os.id && w.visible && !os.fullScreen;
        });
        if (!stays) DestroyOsWindow(i, keep);
    }
    for (auto it = windowsTopFirst.rbegin(); it != windowsTopFirst.rend(); ++it) {
        const TopLevelWindow& w = *it;
        if (!w.visible) continue;
        OsWindow* os = FindById(w.id);
        if (!os) {
            os = &CreateOsWindow(w);
        } else if (!(os->rect == w.rect)) {
            // Only USER's own moves move the OS window: an OS drag that USER did not follow stays where
            // the user put it.
            if (os->rect.left != w.rect.left || os->rect.top != w.rect.top)
                SDL_SetWindowPosition(os->window, originX_ + w.rect.left, originY_ + w.rect.top);
            if (os->rect.right - os->rect.left != w.rect.right - w.rect.left ||
                os->rect.bottom - os->rect.top != w.rect.bottom - w.rect.top) {
                SDL_SetWindowSize(os->window, std::max(1, w.rect.right - w.rect.left),
                                  std::max(1, w.rect.bottom - w.rect.top));
            }
            os->rect = w.rect;
            os->needsFull = true;
        }
        os->dragLocal = {w.dragArea.left - w.rect.left, w.dragArea.top - w.rect.top, w.dragArea.right - w.rect.left,
                         w.dragArea.bottom - w.rect.top};
        if (w.owner != os->owner) {
            os->owner = w.owner;
            if (OsWindow* owner = FindById(w.owner)) SDL_SetWindowModalFor(os->window, owner->window);
        }
        if (w.topmost != os->topmost) {
            os->topmost = w.topmost;
            SDL_SetWindowAlwaysOnTop(os->window, w.topmost ? SDL_TRUE : SDL_FALSE);
        }
        const char* title = w.title ? w.title : "";
        if (os->title != title) {
            os->title = title;
            SDL_SetWindowTitle(os->window, Latin1ToUtf8(title).c_str());
        }
    }
    std::uint32_t top = 0;
    for (const TopLevelWindow& w : windowsTopFirst) {
        if (w.visible) {
            top = w.id;
            break;
        }
    }
    if (top != topId_) {
        topId_ = top;
        if (OsWindow* os = FindById(top)) {
            SDL_RaiseWindow(os->window);
            // Without a window manager nobody hands the keyboard on: the X server drops it with the window
            // that had it (an About box closing) instead of giving it back to the owner below.
            if (!WindowManagerRuns(os->window)) SDL_SetWindowInputFocus(os->window);
        }
    }
}

OsWindow& SdlBackend::CreateOsWindow(const TopLevelWindow& w) {
    const std::string title = Latin1ToUtf8(w.title ? w.title : "");
    Uint32 flags = SDL_WINDOW_BORDERLESS | SDL_WINDOW_SHOWN;
    if (w.topmost) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    SDL_Window* window = SDL_CreateWindow(title.c_str(), originX_ + w.rect.left, originY_ + w.rect.top,
                                          std::max(1, w.rect.right - w.rect.left),
                                          std::max(1, w.rect.bottom - w.rect.top), flags);
    if (!window) PlatformFailure("cannot open a window");
    auto os = std::make_unique<OsWindow>();
    os->id = w.id;
    os->window = window;
    os->rect = w.rect;
    os->owner = w.owner;
    os->title = w.title ? w.title : "";
    os->topmost = w.topmost;
    SDL_SetWindowHitTest(window, &HitTest, os.get());
    if (OsWindow* owner = FindById(w.owner)) SDL_SetWindowModalFor(window, owner->window);
    windows_.push_back(std::move(os));
    return *windows_.back();
}

void SdlBackend::DestroyOsWindow(std::size_t index, std::span<const Rect> keep) {
    OsWindow& os = *windows_[index];
    if (os.direct) DetachSurface(keep);
    SDL_DestroyWindow(os.window);
    windows_.erase(windows_.begin() + static_cast<std::ptrdiff_t>(index));
}

void SdlBackend::DestroyAllWindows(std::span<const Rect> keep) {
    while (!windows_.empty()) DestroyOsWindow(windows_.size() - 1, keep);
    topId_ = 0;
}

// ---------------------------------------------------------------------------------------------------------
// Presenting.

void SdlBackend::Present() {
    presentBytes_ = 0;
    for (auto& w : windows_) PresentWindow(*w, dirty_.Rects());
    dirty_.Clear();
    if (presentBytes_ > 0) {
        ReportFirstFrame();
        if (reportBytes_) bytesPerPresent_.push_back(presentBytes_);
    }
}

void SdlBackend::PresentWindow(OsWindow& w, const std::vector<Rect>& screenRects) {
    int osW = 0, osH = 0;
    SDL_GetWindowSize(w.window, &osW, &osH);
    // What of the window the OS shows, in screen coordinates.
    const Rect shown = Intersect({w.rect.left, w.rect.top, w.rect.left + osW, w.rect.top + osH}, ScreenRect());
    std::vector<SDL_Rect> local;
    auto addLocal = [&](const Rect& r) {
        const Rect c = Intersect(r, shown);
        if (!c.empty())
            local.push_back({c.left - w.rect.left, c.top - w.rect.top, c.right - c.left, c.bottom - c.top});
    };
    if (w.needsFull) {
        addLocal(shown);
    } else {
        for (const Rect& r : screenRects) addLocal(r);
    }
    w.needsFull = false;
    if (local.empty()) return;

    if (!w.direct) {
        SDL_Surface* surface = SDL_GetWindowSurface(w.window);
        if (!surface) return;
        for (const SDL_Rect& r : local) {
            if (r.x + r.w > surface->w || r.y + r.h > surface->h) continue;
            const std::uint32_t* src =
                screen_.pixels + static_cast<std::size_t>(w.rect.top + r.y) * screen_.pitch + (w.rect.left + r.x);
            auto* dst = static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::size_t>(r.y) * surface->pitch +
                        static_cast<std::size_t>(r.x) * surface->format->BytesPerPixel;
            SDL_ConvertPixels(r.w, r.h, SDL_PIXELFORMAT_RGB888, src, screen_.pitch * 4, surface->format->format, dst,
                              surface->pitch);
        }
    }
    SendRects(w, local);
}

void SdlBackend::SendRects(OsWindow& w, const std::vector<SDL_Rect>& rects) {
    if (SDL_UpdateWindowSurfaceRects(w.window, rects.data(), static_cast<int>(rects.size())) != 0) {
        // The surface went stale (the OS resized the window); the size-change event brings it back.
        w.needsFull = true;
        return;
    }
    for (const SDL_Rect& r : rects) presentBytes_ += static_cast<std::uint32_t>(r.w) * r.h * 4;
}

void SdlBackend::ReportFirstFrame() {
    if (!reportFirstFrame_ || firstFrameDone_) return;
    firstFrameDone_ = true;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::fprintf(stderr, "larko: first frame at %lld.%09ld, %u ms after the display opened\n",
                 static_cast<long long>(now.tv_sec), now.tv_nsec, Now());
}

void SdlBackend::ReportBytes() const {
    std::vector<std::uint32_t> sorted = bytesPerPresent_;
    std::sort(sorted.begin(), sorted.end());
    unsigned long long total = 0;
    for (std::uint32_t b : sorted) total += b;
    const std::uint32_t median = sorted.empty() ? 0 : sorted[sorted.size() / 2];
    const std::uint32_t p95 = sorted.empty() ? 0 : sorted[sorted.size() * 95 / 100];
    const std::uint32_t max = sorted.empty() ? 0 : sorted.back();
    std::fprintf(stderr, "larko: display: %zu presents, %llu bytes, median %u, p95 %u, max %u bytes per present\n",
                 sorted.size(), total, median, p95, max);
}

// ---------------------------------------------------------------------------------------------------------
// Input and the clock.

void SdlBackend::SetCursorVisible(bool visible) {
    cursorVisible_ = visible;
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

std::optional<Event> SdlBackend::WaitEvent(std::optional<std::uint32_t> deadline) {
    for (;;) {
        if (!pending_.empty()) {
            Event ev = pending_.front();
            pending_.pop_front();
            return ev;
        }
        SDL_Event e;
        int got = 0;
        int remaining = deadline ? static_cast<std::int32_t>(*deadline - Now()) : -1;
        if (deadline && remaining <= 0) {
            got = SDL_PollEvent(&e);
            if (!got) return std::nullopt;
        } else if (AnyWindowShown()) {
            got = deadline ? SDL_WaitEventTimeout(&e, remaining) : SDL_WaitEvent(&e);
        } else {
            // With no window shown SDL's wait would poll every millisecond; only a signal can come now.
            SDL_Delay(static_cast<Uint32>(deadline ? std::min(remaining, 100) : 100));
            got = SDL_PollEvent(&e);
        }
        if (got) Translate(e);
    }
}

std::optional<Event> SdlBackend::PollEvent() {
    SDL_Event e;
    while (pending_.empty() && SDL_PollEvent(&e)) Translate(e);
    if (pending_.empty()) return std::nullopt;
    Event ev = pending_.front();
    pending_.pop_front();
    return ev;
}

void SdlBackend::ScreenPoint(Uint32 sdlId, int localX, int localY, int& x, int& y) {
    if (const OsWindow* w = FindBySdlId(sdlId)) {
        x = w->rect.left + localX;
        y = w->rect.top + localY;
    } else {
        int gx = 0, gy = 0;
        SDL_GetGlobalMouseState(&gx, &gy);
        x = gx - originX_;
        y = gy - originY_;
    }
}

void SdlBackend::Translate(const SDL_Event& e) {
    Event ev;
    switch (e.type) {
        case SDL_QUIT:
            ev.kind = Event::Kind::Quit;
            Push(ev);
            return;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            ev.kind = Event::Kind::MouseMove;
            ScreenPoint(e.motion.windowID, e.motion.x, e.motion.y, ev.x, ev.y);
            cursorX_ = ev.x;
            cursorY_ = ev.y;
            Push(ev);
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            switch (e.button.button) {
                case SDL_BUTTON_LEFT: ev.button = MouseButton::Left; break;
                case SDL_BUTTON_MIDDLE: ev.button = MouseButton::Middle; break;
                case SDL_BUTTON_RIGHT: ev.button = MouseButton::Right; break;
                default: return;
            }
            ev.kind = e.type == SDL_MOUSEBUTTONDOWN ? Event::Kind::MouseDown : Event::Kind::MouseUp;
            ScreenPoint(e.button.windowID, e.button.x, e.button.y, ev.x, ev.y);
            cursorX_ = ev.x;
            cursorY_ = ev.y;
            Push(ev);
            return;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const SDL_Keysym& k = e.key.keysym;
            ev.kind = e.type == SDL_KEYDOWN ? Event::Kind::KeyDown : Event::Kind::KeyUp;
            ev.vk = VirtualKeyFromSdl(k.sym, k.scancode);
            ev.repeat = e.key.repeat != 0;
            ev.shift = (k.mod & KMOD_SHIFT) != 0;
            ev.ctrl = (k.mod & KMOD_CTRL) != 0;
            ev.alt = (k.mod & KMOD_ALT) != 0;
            ev.x = cursorX_;
            ev.y = cursorY_;
            if (e.type == SDL_KEYDOWN) {
                lastKeySym_ = k.sym;
                lastKeyMod_ = k.mod;
            }
            Push(ev);
            return;
        }
        case SDL_TEXTINPUT:
            TranslateText(e.text.text);
            return;
        case SDL_WINDOWEVENT:
            TranslateWindowEvent(e.window);
            return;
        default:
            return;
    }
}

void SdlBackend::TranslateText(const char* utf8) {
    const std::string text = Utf8ToLatin1(utf8);
    // An Alt+letter press also types its letter; that press is a menu key, not typing. AltGr combinations
    // type other characters than the key's own and pass.
    if ((lastKeyMod_ & KMOD_ALT) && text.size() == 1 && lastKeySym_ < 0x80 &&
        SDL_tolower(static_cast<unsigned char>(text[0])) == SDL_tolower(static_cast<int>(lastKeySym_))) {
        return;
    }
    for (char c : text) {
        Event ev;
        ev.kind = Event::Kind::Text;
        ev.ch = static_cast<std::uint8_t>(c);
        Push(ev);
    }
}

// Whether the focus only moves between windows of ours: SDL reports the gain right after the loss.
bool SdlBackend::OtherWindowGainsFocus() {
    SDL_PumpEvents();
    std::vector<SDL_Event> queued(64);
    const int n = SDL_PeepEvents(queued.data(), static_cast<int>(queued.size()), SDL_PEEKEVENT, SDL_WINDOWEVENT,
                                 SDL_WINDOWEVENT);
    for (int i = 0; i < n; ++i) {
        if (queued[i].window.event == SDL_WINDOWEVENT_FOCUS_GAINED && FindBySdlId(queued[i].window.windowID))
            return true;
    }
    return false;
}

void SdlBackend::TranslateWindowEvent(const SDL_WindowEvent& e) {
    OsWindow* w = FindBySdlId(e.windowID);
    if (!w) return;  // a window already destroyed
    Event ev;
    ev.window = w->id;
    switch (e.event) {
        case SDL_WINDOWEVENT_EXPOSED:
            // The display lost what it showed; the framebuffer still holds it.
            w->needsFull = true;
            presentBytes_ = 0;
            PresentWindow(*w, {});
            if (presentBytes_ > 0) ReportFirstFrame();
            return;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // SDL reports a size change when it makes a full-screen window, with the size unchanged and the
            // surface still valid; an update with no area tells without making a new surface.
            if (w->direct && !SurfaceStillValid(*w)) {
                const Rect all = ScreenRect();
                DetachSurface({&all, 1});  // the old surface is still readable until the new one is made
                AttachSurface(*w);
            }
            w->needsFull = true;
            return;
        case SDL_WINDOWEVENT_MOVED: {
            const int x = e.data1 - originX_, y = e.data2 - originY_;
            if (w->fullScreen || (x == w->rect.left && y == w->rect.top)) return;
            ev.kind = Event::Kind::WindowMoved;
            ev.x = x;
            ev.y = y;
            Push(ev);
            return;
        }
        case SDL_WINDOWEVENT_CLOSE:
            ev.kind = Event::Kind::CloseRequest;
            Push(ev);
            return;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            if (focused_) return;
            focused_ = true;
            ev.kind = Event::Kind::FocusGained;
            Push(ev);
            return;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            if (!focused_ || OtherWindowGainsFocus()) return;
            focused_ = false;
            ev.kind = Event::Kind::FocusLost;
            Push(ev);
            return;
        default:
            return;
    }
}

}  // namespace

std::unique_ptr<Backend> OpenSdlBackend(std::string& error) {
    auto backend = std::make_unique<SdlBackend>();
    if (!backend->Open(error)) return nullptr;
    return backend;
}

}  // namespace win16::backend
