// The names a script may use without defining them: the platform's style bits (WS_, DS_, BS_, SS_, ES_,
// SBS_) and the dialog command ids IDOK and IDCANCEL, with the values of win16/user/call_values.h.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace rc {

// Exact (case-sensitive) match, as in C; nullopt for any other name.
std::optional<std::int64_t> styleValue(const std::string& name);

}  // namespace rc
