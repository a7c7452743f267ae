// The SDL2 backend: the Backend verbs, each handed to the part of the backend that owns it.
#include "win16/backend/sdl/sdl_backend.h"

#include "win16/backend/sdl/display_connection.h"
#include "win16/backend/sdl/foreign_window.h"
#include "win16/backend/measurement_report.h"
#include "win16/backend/sdl/os_windows.h"
#include "win16/backend/sdl/presenter.h"
#include "win16/backend/sdl/screen_hold.h"
#include "win16/backend/sdl/screen_surface.h"
#include "win16/backend/sdl/sdl_input.h"
#include "win16/backend/uptime_clock.h"

namespace win16::backend {

namespace {

// The area of one monitor, at scale 1, that is `r`.
DisplayArea AreaOf(const Rect& r) {
    const Rect rect{0, 0, r.right, r.bottom};
    return LayOut({&rect, 1}, 1);
}

class SdlBackend final : public Backend {
public:
    // `foreign`: the display mode for saver daemons, or null.
    SdlBackend(std::unique_ptr<DisplayConnection> connection, std::unique_ptr<ForeignWindow> foreign,
               std::unique_ptr<ScreenSurface> surface, std::uint32_t openedAt)
        : connection_(std::move(connection)),
          foreign_(std::move(foreign)),
          area_(foreign_ ? foreign_->Area() : connection_->Area()),
          report_(openedAt),
          surface_(std::move(surface)),
          windows_(area_, *surface_),
          presented_(foreign_ ? AreaOf(foreign_->Limit()) : area_),
          presenter_(windows_, *surface_, report_, foreign_ ? presented_ : area_),
          input_(area_, windows_, presenter_, foreign_.get()) {
        if (foreign_) windows_.AdoptForeign(foreign_->Window(), foreign_->Limit());
    }
    ~SdlBackend() override { report_.PrintAtClose(); }

    int ScreenWidth() const override { return foreign_ ? foreign_->Area().width : area_.width; }
    int ScreenHeight() const override { return foreign_ ? foreign_->Area().height : area_.height; }
    Surface& Screen() override { return surface_->Screen(); }
    int Scale() const override { return area_.scale; }
    Rect PrimaryMonitor() const override { return area_.PrimaryMonitor(); }
    void Invalidate(const Rect& r) override { presenter_.Invalidate(r); }
    void Present() override {
        if (foreign_ && foreign_->Gone()) return;
        presenter_.Present();
    }
    void TopLevelChanged(std::span<const TopLevelWindow> windowsTopFirst) override {
        windows_.TopLevelChanged(windowsTopFirst);
    }
    std::uint32_t Now() override { return MillisecondsSinceBoot(); }
    std::optional<Event> WaitEvent(std::optional<std::uint32_t> deadline) override { return input_.Wait(deadline); }
    std::optional<Event> PollEvent() override { return input_.Poll(); }
    void SetCursorVisible(bool visible) override { windows_.SetCursorVisible(visible); }
    void GetCursorPos(int& x, int& y) override { input_.GetCursorPos(x, y); }

private:
    // Declared in the order of their making; they end in reverse, the OS windows before the screen's memory,
    // another program's window after them and SDL's video last.
    std::unique_ptr<DisplayConnection> connection_;
    std::unique_ptr<ForeignWindow> foreign_;
    DisplayArea area_;
    // What the presenter may send: another program's window may grow up to its limit; our own windows show
    // the area as it follows the monitors.
    DisplayArea presented_;
    MeasurementReport report_;
    std::unique_ptr<ScreenSurface> surface_;
    OsWindows windows_;
    Presenter presenter_;
    SdlInput input_;
};

}  // namespace

std::unique_ptr<Backend> OpenSdlBackend(std::optional<int> scale, std::string& error,
                                        std::optional<std::uint32_t> foreignWindow, bool* scaleTooLarge) {
    const std::uint32_t openedAt = MillisecondsSinceBoot();
    if (foreignWindow) {
        ForeignWindow::PrepareProcess();
    } else {
        ScreenHold::PrepareProcess();
    }
    // Another program's window is drawn on pixel for pixel: its owner decides how large it is.
    OpenFailure failure = OpenFailure::NoDisplay;
    auto connection = DisplayConnection::Open(foreignWindow ? std::optional<int>(1) : scale, error, failure);
    if (scaleTooLarge) *scaleTooLarge = failure == OpenFailure::ScaleTooLarge;
    if (!connection) return nullptr;
    std::unique_ptr<ForeignWindow> foreign;
    int width = connection->Area().width, height = connection->Area().height;
    if (foreignWindow) {
        foreign = ForeignWindow::Adopt(*foreignWindow, error);
        if (!foreign) return nullptr;
        // The framebuffer as large as the window can become: a resize then keeps its place and its picture.
        // What the window does not show is never drawn on, and costs no memory.
        width = foreign->Limit().right;
        height = foreign->Limit().bottom;
    }
    auto surface = ScreenSurface::Create(width, height);
    if (!surface) {
        error = CannotOpenDisplay("out of memory for the screen");
        return nullptr;
    }
    return std::make_unique<SdlBackend>(std::move(connection), std::move(foreign), std::move(surface), openedAt);
}

}  // namespace win16::backend
