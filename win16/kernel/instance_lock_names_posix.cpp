// The names of the single-instance locks, one per display the environment names.
#include "win16/kernel/instance_lock_names.h"

#include <cctype>
#include <cstdio>

namespace {

std::string fileNameSafe(std::string_view text) {
    std::string safe;
    for (const unsigned char c : text) {
        if (std::isalnum(c) || c == '.' || c == '-' || c == '_' || c == ':') {
            safe += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            safe += escaped;
        }
    }
    return safe;
}

// [host]:number[.screen] as host:number, the local host empty; any other form as it is.
std::string x11DisplayKey(std::string_view display) {
    const std::size_t colon = display.rfind(':');
    if (colon == std::string_view::npos) return std::string(display);
    std::string_view host = display.substr(0, colon);
    std::string_view number = display.substr(colon + 1);
    number = number.substr(0, number.find('.'));
    if (number.empty() || number.find_first_not_of("0123456789") != std::string_view::npos) return std::string(display);
    if (host == "unix") host = {};
    std::string key;
    for (const unsigned char c : host) key += static_cast<char>(std::tolower(c));
    return key + ":" + std::string(number);
}

}  // namespace

std::vector<std::string> win16::InstanceLockNames(std::string_view module, const char* x11Display,
                                                  const char* waylandDisplay) {
    const std::string base = fileNameSafe(module);
    std::vector<std::string> names;
    if (x11Display && *x11Display) names.push_back(base + ".x11-" + fileNameSafe(x11DisplayKey(x11Display)) + ".lock");
    if (waylandDisplay && *waylandDisplay) names.push_back(base + ".wayland-" + fileNameSafe(waylandDisplay) + ".lock");
    if (names.empty()) names.push_back(base + ".lock");
    return names;
}
