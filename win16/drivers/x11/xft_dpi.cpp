// Finding Xft.dpi in the resource database's text.
#include "win16/drivers/x11/xft_dpi.h"

#include <array>

namespace win16::backend::x11 {

namespace {

std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// How closely a resource name matches Xft.dpi: a tight binding of the program's name beats a loose one, and
// any naming of the program beats none. 0: no match.
int Rank(std::string_view name) {
    constexpr std::array<std::string_view, 5> kByRank = {"*dpi", "*.dpi", "?.dpi", "Xft*dpi", "Xft.dpi"};
    for (std::size_t i = kByRank.size(); i-- > 0;)
        if (name == kByRank[i]) return static_cast<int>(i) + 1;
    return 0;
}

}  // namespace

std::optional<std::string> XftDpiOf(std::string_view database) {
    std::optional<std::string> value;
    int best = 0;
    while (!database.empty()) {
        const auto end = database.find('\n');
        const std::string_view line = database.substr(0, end);
        database = end == std::string_view::npos ? std::string_view{} : database.substr(end + 1);
        const auto colon = line.find(':');
        if (colon == std::string_view::npos || Trim(line).starts_with('!')) continue;
        const int rank = Rank(Trim(line.substr(0, colon)));
        if (rank == 0 || rank < best) continue;
        best = rank;
        value = std::string(Trim(line.substr(colon + 1)));
    }
    return value;
}

}  // namespace win16::backend::x11
