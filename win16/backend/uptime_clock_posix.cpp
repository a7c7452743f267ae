// The system's boot clock in milliseconds.
#include "win16/backend/uptime_clock.h"

namespace win16::backend {

std::uint32_t TickCountOf(const timespec& sinceBoot) {
    const auto ms =
        static_cast<std::uint64_t>(sinceBoot.tv_sec) * 1000u + static_cast<std::uint64_t>(sinceBoot.tv_nsec) / 1000000u;
    return static_cast<std::uint32_t>(ms);
}

std::uint32_t MillisecondsSinceBoot() {
    timespec now{};
    // CLOCK_BOOTTIME goes on while the machine sleeps, as /proc/uptime does; CLOCK_MONOTONIC where a kernel
    // lacks it.
    if (clock_gettime(CLOCK_BOOTTIME, &now) != 0) clock_gettime(CLOCK_MONOTONIC, &now);
    return TickCountOf(now);
}

}  // namespace win16::backend
