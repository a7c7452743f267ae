// The command line with which today's Windows starts a screen saver, taken by the platform of the Windows build
// as it takes its own -- options: Windows' control panel runs "larko.scr /s", "/c:HWND", "/p HWND" and (older
// Windows, to change the password) "/a HWND". The window handles are the platform's to use; the program's own
// rule sees what remains, and by that rule "/a" opens the settings, whose "Set Password..." changes it.
// Called by the program entry (main.cpp) before the platform's options are parsed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace win16::entry {

struct WindowsCommand {
    enum class Mode {
        Other,  // none of the forms below: the arguments go on as they are
        Settings,  // /c, /c:HWND, /c HWND, and /a in the same forms: the settings, owned by `window` (0: by none)
        Preview,  // /p HWND, /p:HWND: the saver in a child window of `window`
    };
    Mode mode = Mode::Other;
    std::uintptr_t window = 0;
    // The arguments after the program's name with the handle taken out: "/c", "/a", and for the preview "/s",
    // for the preview is the saver; the rest as it was.
    std::vector<std::string> arguments;
};

struct ParsedWindowsCommand {
    std::optional<WindowsCommand> command;  // nullopt: `error` says why, in one line without "larko: "
    std::string error;
};

// Looks at the first argument that is not a -- option of the platform (none after a lone "--"): "/" or "-"
// and one of the letters c, p, a in either case, alone or with ":HWND" or with the handle as the next argument,
// in decimal (as Windows writes it) or 0x-hexadecimal. A handle after a colon that is not a number, or a
// preview without a handle, is an error; any other first argument (/s, s, settings arguments) is left as it is.
ParsedWindowsCommand TakeWindowsCommand(int argc, const char* const* argv);

}  // namespace win16::entry
