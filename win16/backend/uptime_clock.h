// The clock of the POSIX backends (X11, Wayland): milliseconds since the system started, as GetTickCount
// counted them, so that what the program derives from it (the saver's random seed) differs from run to run.
#pragma once

#include <cstdint>
#include <ctime>

namespace win16::backend {

// The system's time since boot (suspended time included), read now.
std::uint32_t MillisecondsSinceBoot();

// `sinceBoot` in milliseconds, kept in 32 bits: it wraps after 49.7 days, as the platform's tick count did.
std::uint32_t TickCountOf(const timespec& sinceBoot);

// Comparisons of two such times across the wrap: whether `when` has come by `now`, and whether `a` comes
// before `b`.
inline bool Reached(std::uint32_t now, std::uint32_t when) { return static_cast<std::int32_t>(now - when) >= 0; }
inline bool Before(std::uint32_t a, std::uint32_t b) { return static_cast<std::int32_t>(a - b) < 0; }

}  // namespace win16::backend
