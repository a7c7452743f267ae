// The SDL2 backend: the Backend verbs, each handed to the part of the backend that owns it.
#include "win16/backend/sdl/sdl_backend.h"

#include "win16/backend/sdl/display_connection.h"
#include "win16/backend/sdl/measurement_report.h"
#include "win16/backend/sdl/os_windows.h"
#include "win16/backend/sdl/presenter.h"
#include "win16/backend/sdl/screen_surface.h"
#include "win16/backend/sdl/sdl_input.h"
#include "win16/backend/sdl/uptime_clock.h"

namespace win16::backend {

namespace {

class SdlBackend final : public Backend {
public:
    SdlBackend(std::unique_ptr<DisplayConnection> connection, std::unique_ptr<ScreenSurface> surface,
               std::uint32_t openedAt)
        : connection_(std::move(connection)),
          area_(connection_->Area()),
          report_(openedAt),
          surface_(std::move(surface)),
          windows_(area_, *surface_),
          presenter_(windows_, *surface_, report_, area_),
          input_(area_, windows_, presenter_) {}
    ~SdlBackend() override { report_.PrintAtClose(); }

    int ScreenWidth() const override { return area_.width; }
    int ScreenHeight() const override { return area_.height; }
    Surface& Screen() override { return surface_->Screen(); }
    int Scale() const override { return area_.scale; }
    Rect PrimaryMonitor() const override { return area_.PrimaryMonitor(); }
    void Invalidate(const Rect& r) override { presenter_.Invalidate(r); }
    void Present() override { presenter_.Present(); }
    void TopLevelChanged(std::span<const TopLevelWindow> windowsTopFirst) override {
        windows_.TopLevelChanged(windowsTopFirst);
    }
    std::uint32_t Now() override { return MillisecondsSinceBoot(); }
    std::optional<Event> WaitEvent(std::optional<std::uint32_t> deadline) override { return input_.Wait(deadline); }
    std::optional<Event> PollEvent() override { return input_.Poll(); }
    void SetCursorVisible(bool visible) override { windows_.SetCursorVisible(visible); }
    void GetCursorPos(int& x, int& y) override { input_.GetCursorPos(x, y); }

private:
    // Declared in the order of their making; they end in reverse, the OS windows before the screen's memory
    // and SDL's video last.
    std::unique_ptr<DisplayConnection> connection_;
    DisplayArea area_;
    MeasurementReport report_;
    std::unique_ptr<ScreenSurface> surface_;
    OsWindows windows_;
    Presenter presenter_;
    SdlInput input_;
};

}  // namespace

std::unique_ptr<Backend> OpenSdlBackend(std::optional<int> scale, std::string& error) {
    const std::uint32_t openedAt = MillisecondsSinceBoot();
    auto connection = DisplayConnection::Open(scale, error);
    if (!connection) return nullptr;
    auto surface = ScreenSurface::Create(connection->Area().width, connection->Area().height);
    if (!surface) {
        error = CannotOpenDisplay("out of memory for the screen");
        return nullptr;
    }
    return std::make_unique<SdlBackend>(std::move(connection), std::move(surface), openedAt);
}

}  // namespace win16::backend
