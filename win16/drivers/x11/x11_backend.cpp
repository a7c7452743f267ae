// The X11 backend: the Backend verbs, each handed to the part of the backend that owns it.
#include "win16/drivers/x11/x11_backend.h"

#include <cstdlib>

#include "win16/backend/display_scale.h"
#include "win16/backend/uptime_clock.h"
#include "win16/drivers/x11/connection.h"
#include "win16/drivers/x11/foreign_window.h"
#include "win16/drivers/x11/measurement_report.h"
#include "win16/drivers/x11/monitors.h"
#include "win16/drivers/x11/os_windows.h"
#include "win16/drivers/x11/presenter.h"
#include "win16/drivers/x11/x11_drawing.h"
#include "win16/drivers/x11/x11_input.h"
#include "win16/drivers/x11/x_errors.h"

namespace win16::backend::x11 {

namespace {

// The area of one monitor, at scale 1, that is `r`.
DisplayArea AreaOf(const Rect& r) {
    const Rect rect{0, 0, r.right, r.bottom};
    return LayOut({&rect, 1}, 1);
}

class X11Backend final : public Backend {
public:
    // `foreign`: the display mode for saver daemons, or null.
    X11Backend(std::unique_ptr<X11Connection> connection, std::unique_ptr<XErrors> errors,
               std::unique_ptr<ForeignWindow> foreign, const DisplayArea& area, int width, int height,
               std::uint32_t openedAt)
        : connection_(std::move(connection)),
          errors_(std::move(errors)),
          foreign_(std::move(foreign)),
          area_(foreign_ ? foreign_->Area() : area),
          presented_(foreign_ ? AreaOf(foreign_->Limit()) : area_),
          report_(openedAt),
          screen_(width, height),
          windows_(*connection_, *errors_, area_, screen_),
          presenter_(*connection_, windows_, screen_, report_, foreign_ ? presented_ : area_),
          input_(*connection_, *errors_, foreign_ ? foreign_->Area() : area_, windows_, presenter_, foreign_.get()) {
        if (foreign_) windows_.AdoptForeign(foreign_->Window(), foreign_->Depth(), foreign_->Limit());
    }
    ~X11Backend() override {
        report_.PrintAtClose();
        connection_->Flush();
    }

    int ScreenWidth() const override { return foreign_ ? foreign_->Area().width : area_.width; }
    int ScreenHeight() const override { return foreign_ ? foreign_->Area().height : area_.height; }
    TiledScreen& Screen() override { return screen_; }
    int Scale() const override { return area_.scale; }
    Rect PrimaryMonitor() const override { return area_.PrimaryMonitor(); }
    void Invalidate(const Rect& r) override { presenter_.Invalidate(r); }
    void Present() override {
        if (foreign_ && foreign_->Gone()) return;
        presenter_.Present();
    }
    void TopLevelChanged(std::span<const TopLevelWindow> windowsTopFirst) override {
        windows_.TopLevelChanged(windowsTopFirst);
        connection_->Flush();
    }
    std::uint32_t Now() override { return MillisecondsSinceBoot(); }
    std::optional<Event> WaitEvent(std::optional<std::uint32_t> deadline) override { return input_.Wait(deadline); }
    std::optional<Event> PollEvent() override { return input_.Poll(); }
    void SetCursorVisible(bool visible) override {
        windows_.SetCursorVisible(visible);
        connection_->Flush();
    }
    void GetCursorPos(int& x, int& y) override { input_.GetCursorPos(x, y); }
    ReachedDisplay Reached() const override { return {ReachedDisplay::Kind::X11, connection_->DisplayName()}; }

private:
    // Declared in the order of their making; they end in reverse, the OS windows before the screen's memory,
    // another program's window after them and the connection last.
    std::unique_ptr<X11Connection> connection_;
    std::unique_ptr<XErrors> errors_;
    std::unique_ptr<ForeignWindow> foreign_;
    DisplayArea area_;
    // What the presenter may send: another program's window may grow up to its limit; our own windows show
    // the area as it follows the monitors.
    DisplayArea presented_;
    MeasurementReport report_;
    TiledScreen screen_;
    OsWindows windows_;
    Presenter presenter_;
    X11Input input_;
};

}  // namespace

}  // namespace win16::backend::x11

namespace win16::backend {

using namespace x11;

std::unique_ptr<Backend> OpenX11Backend(std::optional<int> scale, std::string& error,
                                        std::optional<std::uint32_t> foreignWindow, bool* scaleTooLarge) {
    const std::uint32_t openedAt = MillisecondsSinceBoot();
    if (scaleTooLarge) *scaleTooLarge = false;
    auto connection = X11Connection::Open(error);
    if (!connection) return nullptr;
    const xcb_screen_t& s = connection->Screen();
    auto errors = std::make_unique<XErrors>();
    if (foreignWindow) {
        // Another program's window is drawn on pixel for pixel: its owner decides how large it is.
        auto foreign = ForeignWindow::Adopt(*connection, *errors, *foreignWindow, error);
        if (!foreign) return nullptr;
        // The screen as large as the window can become: a resize then keeps its place and its picture. What
        // the window does not show is never drawn on, and costs no memory.
        const Rect limit = foreign->Limit();
        const DisplayArea area = foreign->Area();
        return std::make_unique<X11Backend>(std::move(connection), std::move(errors), std::move(foreign), area,
                                            limit.right, limit.bottom, openedAt);
    }
    if (!TakesOurPixels(connection->Get(), s.root_visual, s.root_depth)) {
        error = CannotOpenDisplay("its screen does not take 24-bit true-colour pixels");
        return nullptr;
    }
    const std::vector<Rect> monitors = Monitors(*connection);
    X11Connection* x = connection.get();
    const int chosen = ChooseScale(scale, std::getenv("GDK_SCALE"), [x] { return x->XftDpi(); });
    const DisplayArea whole = LayOut(monitors, 1);
    const std::optional<int> fits = FitScale(chosen, scale.has_value(), whole.displayWidth, whole.displayHeight);
    if (!fits) {
        if (scaleTooLarge) *scaleTooLarge = true;
        error = TooSmallForScale(chosen, whole.displayWidth, whole.displayHeight);
        return nullptr;
    }
    const DisplayArea area = LayOut(monitors, *fits);
    if (area.width > kMaxScreenSide || area.height > kMaxScreenSide) {
        error = CannotOpenDisplay("its monitors span " + std::to_string(area.width) + "x" +
                                  std::to_string(area.height) + " pixels, more than " +
                                  std::to_string(kMaxScreenSide) + " on a side (try --scale)");
        return nullptr;
    }
    return std::make_unique<X11Backend>(std::move(connection), std::move(errors), nullptr, area, area.width,
                                        area.height, openedAt);
}

}  // namespace win16::backend
