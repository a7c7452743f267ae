// The platform's program entry: takes out the platform's -- options (and in the Windows build today's
// Windows screen-saver command line), opens the backend, applies the single-instance rule and calls the
// program's WinMain with the rest of the command line.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "win16/entry/open_headless.h"
#include "win16/entry/options.h"
#include "win16/entry/program.h"
#include "win16/entry/run_control.h"
#include "win16/entry/user_report.h"
#include "win16/kernel/kernel.h"
#include "win16/user/user.h"

#ifdef LARKO_HAVE_X11
#include "win16/drivers/x11/x11_backend.h"
#endif
#ifdef LARKO_HAVE_WAYLAND
#include "win16/drivers/wayland/wayland_backend.h"
#endif
#ifndef LARKO_HAVE_WIN32
#include "win16/entry/display_choice.h"
#include "win16/entry/instance_displays.h"
#endif
#ifdef LARKO_HAVE_WIN32
#include "win16/drivers/win32/win32_backend.h"
#include "win16/entry/windows_command_line.h"
#endif

namespace {

// What hPrevInstance holds when another instance runs: any non-zero handle says so.
constexpr std::uint16_t kOtherInstance = 0xFFFF;

}  // namespace

int main(int argc, char** argv) {
    using namespace win16::entry;
#ifdef LARKO_HAVE_WIN32
    // The control panel's /c:HWND, /p HWND and /a HWND: the handles are the platform's to use.
    const WindowsCommand windows = TakeWindowsCommand(argc, argv);
    std::vector<const char*> arguments{argv[0]};
    for (const std::string& a : windows.arguments) arguments.push_back(a.c_str());
    const ParsedOptions parsed = ParsePlatformOptions(static_cast<int>(arguments.size()), arguments.data());
    const bool preview = windows.mode == WindowsCommand::Mode::Preview;
#else
    const ParsedOptions parsed = ParsePlatformOptions(argc, argv);
    constexpr bool preview = false;
#endif
    if (!parsed.options) {
        ReportFailure(parsed.error);
        return kExitUsage;
    }
    const PlatformOptions& options = *parsed.options;
    if (options.help) {
        ReportInformation(HelpText(win16::ProgramCommandLine()));
        return 0;
    }
    if (options.version) {
        ReportInformation(VersionText(win16::ProgramModule()));
        return 0;
    }
    win16::SetDebugOutputEnabled(options.trace);

    std::unique_ptr<win16::backend::Backend> backend;
    if (options.headless && preview) {
        ReportFailure("/p shows the saver in a window of the control panel, not with --headless");
        return kExitUsage;
    }
#ifdef LARKO_HAVE_WIN32
    if (options.daemonWindow) {
        ReportFailure("--root and --window-id are for the saver daemons of X11; Windows' preview is /p HWND");
        return kExitUsage;
    }
#endif
    if (options.headless) {
        backend = OpenHeadless(options);
    } else {
        std::string error = "this build has no display backend";
        bool scaleTooLarge = false;
#ifndef LARKO_HAVE_WIN32
        const ChosenDisplay chosen = ChooseDisplay(options, ReadDisplayEnvironment());
        if (!chosen.backend) {
            std::fprintf(stderr, "larko: %s\n", chosen.error.c_str());
            return kExitNoDisplay;
        }
        const bool wayland = *chosen.backend == DisplayBackend::Wayland;
        if (wayland) error = "this build has no Wayland backend (try --x11)";
#endif
#ifdef LARKO_HAVE_X11
        if (!wayland)
            backend = win16::backend::OpenX11Backend(options.scale, error, options.daemonWindow, &scaleTooLarge);
#endif
#ifdef LARKO_HAVE_WAYLAND
        if (wayland) backend = win16::backend::OpenWaylandBackend(options.scale, error, &scaleTooLarge);
#endif
#ifdef LARKO_HAVE_WIN32
        backend = win16::backend::OpenWin32Backend({preview ? windows.window : 0, preview ? 0 : windows.window}, error);
#endif
        if (!backend && scaleTooLarge) {
            ReportFailure(error);
            return kExitUsage;
        }
        if (!backend) {
#ifndef LARKO_HAVE_WIN32
            // Without an X11 or Wayland display, a script may want the in-memory one. (On Windows the display
            // is always there: what failed is the preview's window or the screen's memory.)
            if (!options.daemonWindow) error += " (--headless runs without one)";
#endif
            ReportFailure(error);
            return kExitNoDisplay;
        }
    }
    auto run = std::make_unique<RunControl>(std::move(backend), RunLimits{options.ticks, options.screenshot},
                                            !options.headless);
    win16::backend::SetCurrent(run.get());

    // One instance per display session, the one the backend reached whatever name the environment gave it: a
    // headless run has none, so it is never the second one, and neither is the daemon display mode, where a
    // daemon runs one copy on each monitor and one more in its preview, nor the preview of Windows' settings,
    // which runs beside the saver and the settings.
#ifdef LARKO_HAVE_WIN32
    const win16::InstanceDisplays displays;
#else
    const win16::InstanceDisplays displays = InstanceDisplaysOf(run->Reached(), ReadDisplayEnvironment());
#endif
    const bool secondInstance = !options.headless && !options.daemonWindow && !preview &&
                                win16::AnotherInstanceRuns(win16::ProgramModule().name, displays);
    const HINSTANCE previous = secondInstance ? HINSTANCE(kOtherInstance) : HINSTANCE();
    std::string commandLine = options.commandLine;
    int result = WinMain(win16::ProgramInstance(), previous, commandLine.data(), SW_SHOWNORMAL);

    run->FinishScreenshot();
    if (run->ScreenshotFailed() && result == 0) result = kExitPlatformFailure;
    std::fflush(stdout);
    // The backend outlives the program's windows: closing it gives the cursor and keyboard back.
    run.reset();
    win16::backend::SetCurrent(nullptr);
    return result;
}
