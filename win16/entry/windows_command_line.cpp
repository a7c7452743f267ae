// Taking today's Windows screen-saver command line.
#include "win16/entry/windows_command_line.h"

#include <cctype>
#include <charconv>
#include <optional>
#include <string_view>

#include "win16/entry/options.h"

namespace win16::entry {

namespace {

// Recognises a screen-saver switch among the arguments and turns it into a mode and a window
// handle, leaving the program a plain switch in its place. TakeWindowsCommand copies the
// arguments, steps over the leading -- options and lets SwitchMode judge the next one, while
// ParseHandle reads the number attached to it or following it. Arguments without such a switch
// come back unchanged with Mode::Other. A preview without a usable handle gives an error text and
// no command.
bool ParseHandle(std::string_view text, std::uintptr_t& handle) {
    const bool hex = text.starts_with("0x") || text.starts_with("0X");
    if (hex) text.remove_prefix(2);
    if (text.empty()) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), handle, hex ? 16 : 10);
    // The whole text has to be the number: "12ab" stops at 'a' and is refused, as are a sign and a
    // value too large for uintptr_t.
    return ec == std::errc() && end == text.data() + text.size();
}

// The mode a switch asks for ("/c", "-P", "/a:123"), with the text after its ':' if it has one.
std::optional<WindowsCommand::Mode> SwitchMode(std::string_view arg, std::optional<std::string_view>& attached) {
    if (arg.size() < 2 || (arg[0] != '/' && arg[0] != '-') || (arg.size() > 2 && arg[2] != ':')) return std::nullopt;
    if (arg.size() > 2) attached = arg.substr(3);
    switch (arg[1]) {
    case 'c':
    case 'C':
    case 'a':
    case 'A':
        return WindowsCommand::Mode::Settings;
    case 'p':
    case 'P':
        return WindowsCommand::Mode::Preview;
    default:
        return std::nullopt;
    }
}

// What the program sees instead of the switch: the switch in its lower-case slash form ("/c", "/a"), and
// for the preview the saver's, for the preview is the saver drawn elsewhere.
std::string RemainingSwitch(WindowsCommand::Mode mode, char letter) {
    if (mode == WindowsCommand::Mode::Preview) return kSaverCommandLine;
    return {'/', static_cast<char>(std::tolower(static_cast<unsigned char>(letter)))};
}

}  // namespace

WindowsCommand TakeWindowsCommand(int argc, const char* const* argv) {
    WindowsCommand command;
    for (int i = 1; i < argc; ++i) command.arguments.emplace_back(argv[i]);
    std::size_t at = 0;
    while (at < command.arguments.size() && command.arguments[at].starts_with("--")) {
        if (command.arguments[at] == "--") return command;
        ++at;
    }
    if (at == command.arguments.size()) return command;

    const std::string arg = command.arguments[at];
    std::optional<std::string_view> attached;
    const std::optional<WindowsCommand::Mode> mode = SwitchMode(arg, attached);
    if (!mode) return command;
    const bool separate = !attached && at + 1 < command.arguments.size();
    std::uintptr_t handle = 0;
    if (!ParseHandle(attached ? *attached : separate ? std::string_view(command.arguments[at + 1]) : "", handle))
        return command;
    // No window is handle 0: a preview could show nowhere.
    if (*mode == WindowsCommand::Mode::Preview && handle == 0) return command;
    if (separate) command.arguments.erase(command.arguments.begin() + static_cast<std::ptrdiff_t>(at + 1));
    command.mode = *mode;
    command.window = handle;
    command.arguments[at] = RemainingSwitch(*mode, arg[1]);
    return command;
}

}  // namespace win16::entry
