// Parsing of the platform's -- options.
#include "win16/entry/options.h"

#include <charconv>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "win16/backend/backend.h"

namespace win16::entry {

namespace {

// Turns the argument list into PlatformOptions or a one-line error. ParsePlatformOptions walks the
// arguments once, passing -- options to Apply and window ids to ApplyWindowId, and joins what is
// left into the program's command line. Rules that tie several options together are checked after
// that walk, so they hold in whatever order the options came. Until then, headlessOnly remembers
// which options need --headless, and DaemonRequest what --root and --window-id asked for. The
// functions at the end build the texts for --help and --version.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    if (text.empty()) return false;
    // from_chars skips no blanks, takes no plus sign and reports overflow; a minus sign passes
    // only for signed types, so callers check the range.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole text has to be used up: "12ab" parses as 12 but stops early and is refused.
    return ec == std::errc() && end == text.data() + text.size();
}

// Splits at the first separator, so "640x480x2" leaves "480x2" for the second number and fails. On
// failure `a` may already be written, which is why callers parse into locals.
bool ParsePair(std::string_view text, char separator, int& a, int& b) {
    const auto at = text.find(separator);
    return at != std::string_view::npos && ParseNumber(text.substr(0, at), a) && ParseNumber(text.substr(at + 1), b);
}

// An X window id as the saver daemons write it: hexadecimal after "0x" (either case), or decimal.
bool ParseWindowId(std::string_view text, std::uint32_t& id) {
    const bool hex = text.starts_with("0x") || text.starts_with("0X");
    // from_chars knows no "0x" prefix even in base 16, so it is cut off first: "0x1A" becomes
    // "1A", read as 26. A bare "0x" leaves nothing and is refused on the next line.
    if (hex) text.remove_prefix(2);
    if (text.empty()) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id, hex ? 16 : 10);
    // Zero is refused because it stands for the root window in daemonWindow; a caller must not
    // reach the root by writing 0 as an id.
    return ec == std::errc() && end == text.data() + text.size() && id != kRootWindow;
}

// Shared by the errors for --window-id and for XSCREENSAVER_WINDOW, which accept the same form.
constexpr const char* kWindowIdForm = "a window id, 0x... in hex or decimal";

// What the options of the daemon display mode asked for.
struct DaemonRequest {
    // Used only to name the option in error messages.
    std::string_view option;  // the option that asked for the mode (--window-id if both were given)
    bool root = false;
    std::optional<std::uint32_t> windowId;  // the last one given
};

// The error text for one argument; functions return it in an optional, where an empty optional
// means success.
struct Failure {
    std::string text;
};

// Serves both spellings: --window-id=ID arrives through Apply, and an id in an argument of its own
// comes straight from the loop in ParsePlatformOptions.
std::optional<Failure> ApplyWindowId(std::string_view value, DaemonRequest& daemon) {
    std::uint32_t id = 0;
    if (!ParseWindowId(value, id))
        return Failure{std::string("--window-id wants ") + kWindowIdForm + ", not \"" + std::string(value) + "\""};
    daemon.windowId = id;
    // Replaces the name an earlier --root left here, since the window id wins over it.
    daemon.option = "--window-id";
    return std::nullopt;
}

// One "--name[=value]" argument applied to `o`; a Failure says what is wrong with it.
std::optional<Failure> Apply(std::string_view arg, PlatformOptions& o, std::vector<std::string_view>& headlessOnly,
                             DaemonRequest& daemon) {
    const auto eq = arg.find('=');
    // Without "=", eq is npos and the name is the whole argument. Only the first "=" splits, so
    // --screenshot=a=b.png keeps "a=b.png" as its value.
    const std::string_view name = arg.substr(0, eq);
    const bool hasValue = eq != std::string_view::npos;
    const std::string_view value = hasValue ? arg.substr(eq + 1) : std::string_view{};
    auto bad = [&](std::string_view wanted) {
        return Failure{std::string(name) + " wants " + std::string(wanted) + ", not \"" + std::string(value) + "\""};
    };

    bool* flag = name == "--headless"  ? &o.headless
                 : name == "--trace"   ? &o.trace
                 : name == "--version" ? &o.version
                 : name == "--help"    ? &o.help
                                       : nullptr;
    if (name == "--root") {
        // Keeps --window-id as the reported name when --root comes after it, so both orders give
        // the same messages.
        if (!daemon.windowId) daemon.option = name;
        flag = &daemon.root;
    }
    if (flag) {
        // Even an empty value is refused: --trace= fails just as --trace=1 does.
        if (hasValue) return Failure{std::string(name) + " takes no value"};
        *flag = true;
        return std::nullopt;
    }
    if (name == "--x11" || name == "--wayland") {
        if (hasValue) return Failure{std::string(name) + " takes no value"};
        const auto asked = name == "--x11" ? DisplayPlatform::X11 : DisplayPlatform::Wayland;
        // Repeating the same option is fine; only a change from one display to the other is an
        // error.
        if (o.platform != DisplayPlatform::Automatic && o.platform != asked)
            return Failure{"--x11 and --wayland ask for different displays: give one"};
        o.platform = asked;
        return std::nullopt;
    }
    if (name == "--window-id") {
        if (!hasValue) return Failure{"--window-id needs a window id: --window-id=ID or --window-id ID"};
        return ApplyWindowId(value, daemon);
    }
    // A missing "=" gets its own message here; "--ticks=" passes this test and fails below with
    // the description of the wanted form.
    if (name == "--screen" || name == "--cursor" || name == "--clock" || name == "--ticks" || name == "--screenshot" ||
        name == "--scale") {
        if (!hasValue) return Failure{std::string(name) + " needs a value: " + std::string(name) + "=..."};
    }
    if (name == "--screen") {
        int w = 0, h = 0;
        if (!ParsePair(value, 'x', w, h) || w < 1 || h < 1 || w > backend::kMaxScreenSide ||
            h > backend::kMaxScreenSide)
            return bad("WxH, each from 1 to " + std::to_string(backend::kMaxScreenSide) + " (e.g. --screen=640x480)");
        o.screenWidth = w;
        o.screenHeight = h;
        // Whether --headless was given is not known yet, as it may follow; the name is kept for
        // the check after the loop.
        headlessOnly.push_back(name);
    } else if (name == "--cursor") {
        int x = 0, y = 0;
        // Only negative values can be refused here: the screen's size depends on --screen and
        // --scale, which may still come.
        if (!ParsePair(value, ',', x, y) || x < 0 || y < 0) return bad("X,Y on the screen (e.g. --cursor=100,50)");
        o.cursorX = x;
        o.cursorY = y;
        headlessOnly.push_back(name);
    } else if (name == "--clock") {
        std::uint32_t t = 0;
        // Parsing into an unsigned 32-bit value enforces the stated range by itself: "-1" and
        // "4294967296" both fail.
        if (!ParseNumber(value, t)) return bad("milliseconds from 0 to 4294967295");
        o.clock = t;
        headlessOnly.push_back(name);
    } else if (name == "--scale") {
        int n = 0;
        if (!ParseNumber(value, n) || n < 1 || n > backend::kMaxScale)
            return bad("a whole number from 1 to 8 (e.g. --scale=2)");
        // Not added to headlessOnly, as the scale applies to a real display too; the same goes for
        // --ticks below.
        o.scale = n;
    } else if (name == "--ticks") {
        unsigned n = 0;
        if (!ParseNumber(value, n) || n < 1) return bad("a count of at least 1");
        o.ticks = n;
    } else if (name == "--screenshot") {
        if (value.empty()) return bad("a file name");
        o.screenshot = value;
        headlessOnly.push_back(name);
    } else {
        return Failure{"unknown option " + std::string(name) + " (see --help)"};
    }
    return std::nullopt;
}

}  // namespace

ParsedOptions ParsePlatformOptions(int argc, const char* const* argv) {
    // The environment is read only in this overload, so the other one can be given any value for
    // the variable.
    return ParsePlatformOptions(argc, argv, std::getenv("XSCREENSAVER_WINDOW"));
}

ParsedOptions ParsePlatformOptions(int argc, const char* const* argv, const char* xscreensaverWindow) {
    PlatformOptions o;
    std::vector<std::string_view> headlessOnly;
    DaemonRequest daemon;
    bool programsOnly = false;
    bool first = true;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Only the first lone "--" is swallowed; a second one is passed on to the program.
        if (!programsOnly && arg == "--") {
            programsOnly = true;
            continue;
        }
        // Rewritten so that Apply handles both spellings alike.
        if (!programsOnly && arg == "-root") arg = "--root";
        // The settings programs' preview panes pass the id as an argument of its own.
        if (!programsOnly && (arg == "--window-id" || arg == "-window-id")) {
            if (i + 1 >= argc) return {std::nullopt, std::string(arg) + " needs a window id after it"};
            // The next argument is taken as the id whatever it looks like, so "--window-id --root"
            // fails as a malformed id. The increment keeps the loop from seeing it again.
            if (auto failure = ApplyWindowId(argv[++i], daemon)) return {std::nullopt, failure->text};
            continue;
        }
        if (!programsOnly && arg.starts_with("--")) {
            if (auto failure = Apply(arg, o, headlessOnly, daemon)) return {std::nullopt, failure->text};
            continue;
        }
        // A flag rather than a test for an empty commandLine: after an empty first argument the
        // second still gets its blank, so "" and "/s" give " /s".
        if (!first) o.commandLine += ' ';
        o.commandLine += arg;
        first = false;
    }
    if (o.headless && o.platform != DisplayPlatform::Automatic)
        return {std::nullopt, std::string(o.platform == DisplayPlatform::X11 ? "--x11" : "--wayland") +
                                  " works only on a display, not with --headless"};
    // Names the earliest such option on the command line.
    if (!o.headless && !headlessOnly.empty())
        return {std::nullopt, std::string(headlessOnly.front()) + " works only with --headless"};
    // The headless display is made of whole blocks, as its screenshot is the screen scaled.
    const int scale = o.scale.value_or(1);
    // The default 640x480 passes with --scale=2, giving the program 320x240, but fails with
    // --scale=3, as 640 leaves a remainder of 1.
    if (o.headless && (o.screenWidth % scale != 0 || o.screenHeight % scale != 0))
        return {std::nullopt, "--screen=" + std::to_string(o.screenWidth) + "x" + std::to_string(o.screenHeight) +
                                  " does not divide into " + std::to_string(scale) + "x" + std::to_string(scale) +
                                  " blocks (--scale=" + std::to_string(scale) + ")"};
    const int screenW = o.screenWidth / scale, screenH = o.screenHeight / scale;
    // cursorX and cursorY are set together, so testing one covers both. Coordinates are in the
    // program's pixels: at 640x480 with --scale=2 the largest accepted X is 319.
    if (o.cursorX && (*o.cursorX >= screenW || *o.cursorY >= screenH))
        return {std::nullopt, "--cursor=" + std::to_string(*o.cursorX) + "," + std::to_string(*o.cursorY) +
                                  " is off the " + std::to_string(screenW) + "x" + std::to_string(screenH) + " screen"};
    if (daemon.root || daemon.windowId) {
        const std::string option(daemon.option);
        if (o.headless) return {std::nullopt, option + " works only on a display, not with --headless"};
        // Has to come before commandLine is overwritten below, or the user's arguments would be
        // dropped without a word.
        if (!o.commandLine.empty())
            return {std::nullopt,
                    option + " runs the saver and takes no program arguments, not \"" + o.commandLine + "\""};
        // A preview pane's --window-id comes after the --root of the saver's own command.
        std::uint32_t id = kRootWindow;
        if (daemon.windowId) {
            // The environment variable is not even parsed in this case, so a malformed value there
            // does no harm to an explicit id.
            id = *daemon.windowId;
        } else if (xscreensaverWindow && *xscreensaverWindow && !ParseWindowId(xscreensaverWindow, id)) {
            // Reached only for a set, non-empty variable; when it is unset or empty, id keeps
            // kRootWindow.
            return {std::nullopt,
                    std::string("XSCREENSAVER_WINDOW wants ") + kWindowIdForm + ", not \"" + xscreensaverWindow + "\""};
        }
        o.daemonWindow = id;
        // The program then starts as if it had been given this argument itself.
        o.commandLine = kSaverCommandLine;
    }
    return {o, {}};
}

// The defaults and limits here are plain text: a change to the 640x480 default, the largest scale
// or the exit codes has to be repeated by hand.
std::string PlatformHelpText() {
    return "Options of the platform (taken out before the program sees its command line; a lone -- ends them):\n"
           "  --headless             run in memory, without a display\n"
           "  --screen=WxH           headless display size (default 640x480)\n"
           "  --scale=N              show each pixel as N x N, from 1 to 8, for high-density screens; the\n"
           "                         program sees the display's size divided by N (default: GDK_SCALE, else\n"
           "                         on X11 the X resource Xft.dpi, 2 from 192 dpi, on Wayland the largest\n"
           "                         scale of the outputs; else 1; headless: 1)\n"
           "  --cursor=X,Y           headless cursor position at start, in the program's pixels (default the\n"
           "                         screen's centre)\n"
           "  --clock=T              headless: what GetTickCount returns at start, in ms (default 0); the\n"
           "                         clock then moves only as timers fall due\n"
           "  --ticks=N              end after the N-th timer tick to a top-level window, as at a normal end\n"
           "  --screenshot=FILE.png  headless: write the screen as PNG just before the end; in the settings,\n"
           "                         once the first dialog is up, which then ends as if Esc were pressed\n"
           "  --root, -root          run as a screen saver under a saver daemon, on the window named by\n"
           "                         $XSCREENSAVER_WINDOW (0x... in hex or decimal), or on the root window\n"
           "                         when that is unset; input and locking are the daemon's\n"
           "  --window-id ID         the same on window ID (also --window-id=ID, -window-id ID), as a\n"
           "                         preview pane runs it; wins over --root\n"
           "  --x11, --wayland       the display to take where a session has both (default: Wayland when\n"
           "                         WAYLAND_DISPLAY is set or its socket is there, else X11)\n"
           "  --trace                debug output to standard output\n"
           "  --version              print the version and the module description and exit\n"
           "  --help                 print this text and exit\n"
           "\n"
           "Exit codes: 0 a normal end (also when the window of --root or --window-id goes away), 1 a\n"
           "failure of the platform (display lost), 2 a bad option, 3 no display could be opened (try\n"
           "--headless) or the window of --root or --window-id does not exist.\n";
}

std::string HelpText(const ProgramUsage& program) {
    std::string text = "usage: larko [OPTION...]";
    // An empty string leaves the part out; the pointers are read without a test, so the program
    // must not supply null.
    if (*program.arguments) text = text + " " + program.arguments;
    text += "\n\n";
    // The description already ends in a newline, so this one makes the blank line before the
    // platform's options.
    if (*program.description) text = text + program.description + "\n";
    return text + PlatformHelpText();
}

// The first word is fixed and does not come from module.name; version and description must not be
// null.
std::string VersionText(const ModuleDefinition& module) {
    return std::string("larko ") + module.version + "\n" + module.description + "\n";
}

}  // namespace win16::entry
