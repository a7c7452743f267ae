// The names of the single-instance locks, one per display of the run.
#include "win16/kernel/instance_lock_names.h"

#include <cctype>
#include <cstdio>

namespace {

// Turns a module name and the run's displays into lock file names: the X display is reduced to its
// canonical form first, then escaped, while the fixed separators and suffix are added unescaped.
std::string fileNameSafe(std::string_view text) {
    std::string safe;
    // Unsigned, since isalnum is undefined for negative values and a high byte must print as two
    // hex digits.
    for (const unsigned char c : text) {
        if (std::isalnum(c) || c == '.' || c == '-' || c == '_' || c == ':') {
            safe += static_cast<char>(c);
        } else {
            // Holds '%', two digits and the terminator: '/' becomes %2F, and '%' itself %25.
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            safe += escaped;
        }
    }
    return safe;
}

}  // namespace

std::string win16::CanonicalX11Display(std::string_view display) {
    // The last colon, as the host part may contain colons itself.
    const std::size_t colon = display.rfind(':');
    if (colon == std::string_view::npos) return std::string(display);
    std::string_view number = display.substr(colon + 1);
    number = number.substr(0, number.find('.'));
    // Tested after the screen is cut: "Unix:1.0" passes with "1" and ends as ":1", while "host:"
    // and "host:1a" return unchanged.
    if (number.empty() || number.find_first_not_of("0123456789") != std::string_view::npos) return std::string(display);
    std::string host;
    for (const unsigned char c : display.substr(0, colon)) host += static_cast<char>(std::tolower(c));
    if (host == "unix" || host == "localhost") host.clear();
    return host + ":" + std::string(number);
}

std::vector<std::string> win16::InstanceLockNames(std::string_view module, const InstanceDisplays& displays) {
    const std::string base = fileNameSafe(module);
    std::vector<std::string> names;
    if (!displays.x11.empty())
        names.push_back(base + ".x11-" + fileNameSafe(CanonicalX11Display(displays.x11)) + ".lock");
    if (!displays.wayland.empty()) names.push_back(base + ".wayland-" + fileNameSafe(displays.wayland) + ".lock");
    if (names.empty()) names.push_back(base + ".lock");
    return names;
}
