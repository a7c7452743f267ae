// The platform's own command-line options, which begin with "--" and are taken out before the program sees
// its command line, as toolkits do with theirs. Called by the program entry (main.cpp) once at start.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "win16/entry/program.h"

namespace win16::entry {

// Which display a run on the real display takes where a session has both (display_choice.h).
enum class DisplayPlatform : std::uint8_t { Automatic, X11, Wayland };

struct PlatformOptions {
    bool headless = false;  // --headless: the in-memory backend instead of the display
    int screenWidth = 640, screenHeight = 480;  // --screen=WxH (headless): the display's size
    std::optional<int> scale;  // --scale=N: each screen pixel shown as N x N; unset: the desktop's
    std::optional<int> cursorX, cursorY;  // --cursor=X,Y (headless); unset: the screen's centre
    std::uint32_t clock = 0;  // --clock=T: GetTickCount at start (headless)
    std::optional<unsigned> ticks;  // --ticks=N: end after the N-th WM_TIMER to a top-level window
    std::string screenshot;  // --screenshot=FILE.png: the screen just before the end (headless)
    bool trace = false;  // --trace: debug output to standard output
    bool version = false;  // --version
    bool help = false;  // --help
    DisplayPlatform platform = DisplayPlatform::Automatic;  // --x11, --wayland
    // --root, --window-id: the display mode for saver daemons, on a window that another program owns (the
    // daemon's, or a settings program's preview pane); kRootWindow for the root window. The program then
    // runs as a screen saver does, with kSaverCommandLine as its command line.
    std::optional<std::uint32_t> daemonWindow;
    std::string commandLine;  // everything else, joined by single blanks
};

// The X window id that stands for the root window (no window has id 0).
inline constexpr std::uint32_t kRootWindow = 0;
// The command line under which the platform's screen savers run full screen.
inline constexpr const char* kSaverCommandLine = "/s";

struct ParsedOptions {
    std::optional<PlatformOptions> options;  // nullopt: `error` says why, in one line without "larko: "
    std::string error;
};

// Arguments beginning with "--" anywhere are the platform's, and so are the saver daemons' single-dash
// spellings "-root" and "-window-id ID", until a lone "--", after which every argument is the program's as it
// stands. Everything else (including "-x" and "/s") is the program's. `xscreensaverWindow` is the value of
// XSCREENSAVER_WINDOW (null when unset), which --root names its window by; the form without it reads the
// environment.
ParsedOptions ParsePlatformOptions(int argc, const char* const* argv, const char* xscreensaverWindow);
ParsedOptions ParsePlatformOptions(int argc, const char* const* argv);

// The platform's part of --help: its own options and exit codes, nothing of the program's arguments.
std::string PlatformHelpText();
// The whole --help text: the usage line and the program's description of its command line, then the
// platform's part.
std::string HelpText(const ProgramUsage& program);
// The --version text: the program's name and version on the first line, as programs of the system give them,
// then the module's description.
std::string VersionText(const ModuleDefinition& module);

// Exit codes of the platform itself (the program's own result is WinMain's).
inline constexpr int kExitPlatformFailure = 1;  // the display was lost, a window could not be made
inline constexpr int kExitUsage = 2;  // an unknown option or a malformed value
inline constexpr int kExitNoDisplay = 3;  // no display could be opened and --headless was not given

}  // namespace win16::entry
