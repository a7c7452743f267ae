// The X11 backend's measurement figures on stderr.
#include "win16/drivers/x11/measurement_report.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "win16/backend/uptime_clock.h"

namespace win16::backend {

namespace {

// Collects opt-in figures about frames and prints them on stderr. The environment is read once, in
// the constructor, and only the exact value 1 turns a figure on. Presented and Redrawn can both
// trigger the first-frame line, but only Presented adds to the byte list that PrintAtClose sums
// up; calls with 0 bytes count for neither.
bool EnvFlag(const char* name) {
    const char* value = std::getenv(name);
    return value && std::strcmp(value, "1") == 0;
}

}  // namespace

MeasurementReport::MeasurementReport(std::uint32_t openedAt)
    : openedAt_(openedAt),
      reportFirstFrame_(EnvFlag("LARKO_REPORT_FIRST_FRAME")),
      reportBytes_(EnvFlag("LARKO_REPORT_DISPLAY_BYTES")) {}

void MeasurementReport::Presented(std::uint32_t bytes) {
    if (bytes == 0) return;
    FrameShown();
    if (reportBytes_) bytesPerPresent_.push_back(bytes);
}

void MeasurementReport::Redrawn(std::uint32_t bytes) {
    if (bytes > 0) FrameShown();
}

void MeasurementReport::FrameShown() {
    if (!reportFirstFrame_ || firstFrameDone_) return;
    firstFrameDone_ = true;
    // The wall-clock time can be compared with stamps taken outside the process, while the elapsed
    // time uses the uptime clock that openedAt_ came from. Nanoseconds are padded to nine digits:
    // 5,000,000 prints as .005000000.
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::fprintf(stderr, "larko: first frame at %lld.%09ld, %u ms after the display opened\n",
                 static_cast<long long>(now.tv_sec), now.tv_nsec, MillisecondsSinceBoot() - openedAt_);
}

void MeasurementReport::PrintAtClose() const {
    if (!reportBytes_) return;
    std::vector<std::uint32_t> sorted = bytesPerPresent_;
    std::sort(sorted.begin(), sorted.end());
    unsigned long long total = 0;
    for (std::uint32_t b : sorted) total += b;
    // For 10, 20, 30, 40 the median is index 2, so 30, the upper of the middle two, and p95 is
    // index 380 / 100 = 3, so 40. Both indexes stay below the size for any list that is not empty.
    const std::uint32_t median = sorted.empty() ? 0 : sorted[sorted.size() / 2];
    const std::uint32_t p95 = sorted.empty() ? 0 : sorted[sorted.size() * 95 / 100];
    const std::uint32_t max = sorted.empty() ? 0 : sorted.back();
    std::fprintf(stderr, "larko: display: %zu presents, %llu bytes, median %u, p95 %u, max %u bytes per present\n",
                 sorted.size(), total, median, p95, max);
}

}  // namespace win16::backend
