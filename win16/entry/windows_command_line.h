// The command line with which today's Windows starts a screen saver, taken by the platform of the Windows build
// as it takes its own -- options: Windows' control panel runs "larko.scr /s", "/c:HWND", "/p HWND" and (older
// Windows, to change the password) "/a HWND". The window handles are the platform's to use; the program's own
// rule sees what remains, and by that rule "/a" opens the settings, whose "Set Password..." changes it. Any
// other form, a malformed handle included, is the program's to judge, as on Linux: by its rule all but the
// saver's switch open the settings. Called by the program entry (main.cpp) before the platform's options are
// parsed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace win16::entry {

struct WindowsCommand {
    enum class Mode {
        Other,  // none of the forms below: the arguments go on as they are
        Settings,  // /c:HWND, /c HWND, and /a in the same forms: the settings, owned by `window` (0: by none)
        Preview,  // /p HWND, /p:HWND, the handle not 0: the saver in a child window of `window`
    };
    Mode mode = Mode::Other;
    std::uintptr_t window = 0;
    // The arguments after the program's name with the handle taken out: "/c", "/a", and for the preview "/s",
    // for the preview is the saver; the rest as it was.
    std::vector<std::string> arguments;
};

// Looks at the first argument that is not a -- option of the platform (none after a lone "--"): "/" or "-"
// and one of the letters c, p, a in either case, with ":HWND" or with the handle as the next argument, in
// decimal (as Windows writes it) or 0x-hexadecimal. Anything else there (/s, s, /c alone, /p without a window,
// a handle that is no number) is left as it is.
WindowsCommand TakeWindowsCommand(int argc, const char* const* argv);

}  // namespace win16::entry
