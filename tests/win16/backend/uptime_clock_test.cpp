// The POSIX backends' clock: milliseconds since the system started, in 32 bits.
#include "win16/backend/uptime_clock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>

namespace {

using win16::backend::MillisecondsSinceBoot;
using win16::backend::TickCountOf;

TEST(UptimeClock, CountsMillisecondsAndWrapsAt32Bits) {
    struct Case {
        timespec sinceBoot;
        std::uint32_t ticks;
    };
    const Case cases[] = {
        {{0, 0}, 0},
        {{0, 999999}, 0},  // a part of a millisecond does not count yet
        {{1, 500000000}, 1500},
        {{4294967, 295000000}, 0xFFFFFFFF},  // 2^32 - 1 ms: the last value before the wrap
        {{4294967, 296000000}, 0},  // 49.7 days
        {{4294967, 297000000}, 1},
        {{3 * 4294967LL, 888000000}, 0},  // three wraps: 3 * 2^32 ms
    };
    for (const Case& c : cases)
        EXPECT_EQ(TickCountOf(c.sinceBoot), c.ticks) << c.sinceBoot.tv_sec << " s " << c.sinceBoot.tv_nsec << " ns";
}

// /proc/uptime in milliseconds, 32 bits, as the kernel counts since boot (to 10 ms).
std::uint32_t ProcUptime() {
    std::ifstream in("/proc/uptime");
    double seconds = -1;
    in >> seconds;
    EXPECT_GE(seconds, 0) << "cannot read /proc/uptime";
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(seconds * 1000));
}

// A clock that started with the process would read a few milliseconds here, the same in every run.
TEST(UptimeClock, ReadsTheTimeSinceTheSystemStartedNotSinceTheProgramDid) {
    const std::uint32_t before = ProcUptime();
    const std::uint32_t ticks = MillisecondsSinceBoot();
    const std::uint32_t after = ProcUptime();
    // Differences in 32 bits, so that a wrap in between changes nothing.
    EXPECT_LE(static_cast<std::int32_t>(before - ticks), 20) << "before " << before << ", ticks " << ticks;
    EXPECT_LE(static_cast<std::int32_t>(ticks - after), 1000) << "ticks " << ticks << ", after " << after;
}

}  // namespace
