// Choosing the display scale.
#include "win16/backend/display_scale.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string_view>

namespace win16::backend {

namespace {

// Picks one whole-number scale from several sources in order of precedence. The two parsers answer
// nullopt for text they cannot use, which lets ChooseScale fall through to the next source.
constexpr double kBaseDpi = 96.0;

}  // namespace

std::optional<int> ScaleFromGdkScale(const char* value) {
    if (!value) return std::nullopt;
    const std::string_view text(value);
    int n = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // Requiring the whole text to be consumed refuses "2x" and "1.5"; empty or overflowing text
    // sets ec.
    if (ec != std::errc() || end != text.data() + text.size() || n < 1 || n > kMaxScale) return std::nullopt;
    return n;
}

std::optional<int> ScaleFromDpi(const char* value) {
    if (!value || !*value) return std::nullopt;
    char* end = nullptr;
    const double dpi = std::strtod(value, &end);
    while (end && (*end == ' ' || *end == '\t')) ++end;
    // Written as a negation so that NaN is refused too.
    if (end == value || *end != '\0' || !(dpi > 0)) return std::nullopt;
    const double multiple = dpi / kBaseDpi;
    // Capping precedes the cast, since converting a double beyond int's range is undefined;
    // infinity ends here as well.
    if (multiple >= kMaxScale) return kMaxScale;
    return multiple < 1 ? 1 : static_cast<int>(multiple);
}

int ChooseScale(std::optional<int> option, const char* gdkScale,
                const std::function<std::optional<std::string>()>& xftDpi) {
    if (option) return *option;
    if (const auto gdk = ScaleFromGdkScale(gdkScale)) return *gdk;
    const std::optional<std::string> dpi = xftDpi();
    // The earlier sources are known to be silent here, so the other overload only has to cap the
    // display's value or fall back to 1.
    return ChooseScale(std::nullopt, nullptr, dpi ? ScaleFromDpi(dpi->c_str()) : std::nullopt);
}

int ChooseScale(std::optional<int> option, const char* gdkScale, std::optional<int> display) {
    if (option) return *option;
    if (const auto gdk = ScaleFromGdkScale(gdkScale)) return *gdk;
    if (display && *display >= 1) return std::min(*display, kMaxScale);
    return 1;
}

}  // namespace win16::backend
