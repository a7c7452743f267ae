// The platform's program entry: takes out the platform's -- options, opens the backend, applies the
// single-instance rule and calls the program's WinMain with the rest of the command line.
#include <cstdio>
#include <memory>
#include <string>

#include "win16/entry/open_headless.h"
#include "win16/entry/options.h"
#include "win16/entry/program.h"
#include "win16/entry/run_control.h"
#include "win16/kernel/kernel.h"
#include "win16/user/user.h"

#ifdef LARKO_HAVE_SDL
#include "win16/backend/sdl/sdl_backend.h"
#endif

namespace {

// What hPrevInstance holds when another instance runs: any non-zero handle says so.
constexpr std::uint16_t kOtherInstance = 0xFFFF;

}  // namespace

int main(int argc, char** argv) {
    using namespace win16::entry;
    const ParsedOptions parsed = ParsePlatformOptions(argc, argv);
    if (!parsed.options) {
        std::fprintf(stderr, "larko: %s\n", parsed.error.c_str());
        return kExitUsage;
    }
    const PlatformOptions& options = *parsed.options;
    if (options.help) {
        std::fputs(HelpText(win16::ProgramCommandLine()).c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("%s\n", win16::ProgramModule().description);
        return 0;
    }
    win16::SetDebugOutputEnabled(options.trace);

    std::unique_ptr<win16::backend::Backend> backend;
    if (options.headless) {
        backend = OpenHeadless(options);
    } else {
        std::string error = "this build has no display backend";
#ifdef LARKO_HAVE_SDL
        backend = win16::backend::OpenSdlBackend(options.scale, error, options.daemonWindow);
#endif
        if (!backend) {
            std::fprintf(stderr, "larko: %s%s\n", error.c_str(),
                         options.daemonWindow ? "" : " (--headless runs without one)");
            return kExitNoDisplay;
        }
    }
    auto run = std::make_unique<RunControl>(std::move(backend), RunLimits{options.ticks, options.screenshot},
                                            !options.headless);
    win16::backend::SetCurrent(run.get());

    // One instance per display session: a headless run has none, so it is never the second one, and neither
    // is the daemon display mode, where a daemon runs one copy on each monitor and one more in its preview.
    const bool secondInstance = !options.headless && !options.daemonWindow &&
                                win16::AnotherInstanceRuns(win16::ProgramModule().name);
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
