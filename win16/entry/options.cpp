// Parsing of the platform's -- options.
#include "win16/entry/options.h"

#include <charconv>
#include <string_view>
#include <vector>

#include "win16/backend/backend.h"

namespace win16::entry {

namespace {

// The largest screen side taken: the framebuffer of a larger screen would not be worth allocating, and
// coordinates are signed 16-bit.
constexpr int kMaxScreenSide = 8192;

template <class T>
bool ParseNumber(std::string_view text, T& out) {
    if (text.empty()) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

bool ParsePair(std::string_view text, char separator, int& a, int& b) {
    const auto at = text.find(separator);
    return at != std::string_view::npos && ParseNumber(text.substr(0, at), a) && ParseNumber(text.substr(at + 1), b);
}

struct Failure {
    std::string text;
};

// One "--name[=value]" argument applied to `o`; a Failure says what is wrong with it.
std::optional<Failure> Apply(std::string_view arg, PlatformOptions& o, std::vector<std::string_view>& headlessOnly) {
    const auto eq = arg.find('=');
    const std::string_view name = arg.substr(0, eq);
    const bool hasValue = eq != std::string_view::npos;
    const std::string_view value = hasValue ? arg.substr(eq + 1) : std::string_view{};
    auto bad = [&](const char* wanted) {
        return Failure{std::string(name) + " wants " + wanted + ", not \"" + std::string(value) + "\""};
    };

    bool* flag = name == "--headless" ? &o.headless
                 : name == "--trace"  ? &o.trace
                 : name == "--version" ? &o.version
                 : name == "--help"   ? &o.help
                                      : nullptr;
    if (flag) {
        if (hasValue) return Failure{std::string(name) + " takes no value"};
        *flag = true;
        return std::nullopt;
    }
    if (name == "--screen" || name == "--cursor" || name == "--clock" || name == "--ticks" ||
        name == "--screenshot" || name == "--scale") {
        if (!hasValue) return Failure{std::string(name) + " needs a value: " + std::string(name) + "=..."};
    }
    if (name == "--screen") {
        int w = 0, h = 0;
        if (!ParsePair(value, 'x', w, h) || w < 1 || h < 1 || w > kMaxScreenSide || h > kMaxScreenSide)
            return bad("WxH, each from 1 to 8192 (e.g. --screen=640x480)");
        o.screenWidth = w;
        o.screenHeight = h;
        headlessOnly.push_back(name);
    } else if (name == "--cursor") {
        int x = 0, y = 0;
        if (!ParsePair(value, ',', x, y) || x < 0 || y < 0) return bad("X,Y on the screen (e.g. --cursor=100,50)");
        o.cursorX = x;
        o.cursorY = y;
        headlessOnly.push_back(name);
    } else if (name == "--clock") {
        std::uint32_t t = 0;
        if (!ParseNumber(value, t)) return bad("milliseconds from 0 to 4294967295");
        o.clock = t;
        headlessOnly.push_back(name);
    } else if (name == "--scale") {
        int n = 0;
        if (!ParseNumber(value, n) || n < 1 || n > backend::kMaxScale)
            return bad("a whole number from 1 to 8 (e.g. --scale=2)");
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
    PlatformOptions o;
    std::vector<std::string_view> headlessOnly;
    bool programsOnly = false;
    bool first = true;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (!programsOnly && arg == "--") {
            programsOnly = true;
            continue;
        }
        if (!programsOnly && arg.starts_with("--")) {
            if (auto failure = Apply(arg, o, headlessOnly)) return {std::nullopt, failure->text};
            continue;
        }
        if (!first) o.commandLine += ' ';
        o.commandLine += arg;
        first = false;
    }
    if (!o.headless && !headlessOnly.empty())
        return {std::nullopt, std::string(headlessOnly.front()) + " works only with --headless"};
    // The headless display is made of whole blocks, as its screenshot is the screen scaled.
    const int scale = o.scale.value_or(1);
    if (o.headless && (o.screenWidth % scale != 0 || o.screenHeight % scale != 0))
        return {std::nullopt, "--screen=" + std::to_string(o.screenWidth) + "x" + std::to_string(o.screenHeight) +
                                  " does not divide into " + std::to_string(scale) + "x" + std::to_string(scale) +
                                  " blocks (--scale=" + std::to_string(scale) + ")"};
    const int screenW = o.screenWidth / scale, screenH = o.screenHeight / scale;
    if (o.cursorX && (*o.cursorX >= screenW || *o.cursorY >= screenH))
        return {std::nullopt, "--cursor=" + std::to_string(*o.cursorX) + "," + std::to_string(*o.cursorY) +
                                  " is off the " + std::to_string(screenW) + "x" + std::to_string(screenH) +
                                  " screen"};
    return {o, {}};
}

std::string PlatformHelpText() {
    return "Options of the platform (taken out before the program sees its command line; a lone -- ends them):\n"
           "  --headless             run in memory, without a display\n"
           "  --screen=WxH           headless display size (default 640x480)\n"
           "  --scale=N              show each pixel as N x N, from 1 to 8, for high-density screens; the\n"
           "                         program sees the display's size divided by N (default: GDK_SCALE, else\n"
           "                         the X resource Xft.dpi, 2 from 192 dpi, else 1; headless: 1)\n"
           "  --cursor=X,Y           headless cursor position at start, in the program's pixels (default the\n"
           "                         screen's centre)\n"
           "  --clock=T              headless: what GetTickCount returns at start, in ms (default 0); the\n"
           "                         clock then moves only as timers fall due\n"
           "  --ticks=N              end after the N-th timer tick to a top-level window, as at a normal end\n"
           "  --screenshot=FILE.png  headless: write the screen as PNG just before the end; in the settings,\n"
           "                         once the first dialog is up, which then ends as if Esc were pressed\n"
           "  --trace                debug output to standard output\n"
           "  --version              print the module description and exit\n"
           "  --help                 print this text and exit\n"
           "\n"
           "Exit codes: 0 a normal end, 1 a failure of the platform (display lost), 2 a bad option,\n"
           "3 no display could be opened (try --headless).\n";
}

std::string HelpText(const ProgramUsage& program) {
    std::string text = "usage: larko [OPTION...]";
    if (*program.arguments) text = text + " " + program.arguments;
    text += "\n\n";
    if (*program.description) text = text + program.description + "\n";
    return text + PlatformHelpText();
}

}  // namespace win16::entry
