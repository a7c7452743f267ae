// Figures of the X11 backend for whole-process measurements (bench/display/measure.sh), asked for in the
// environment: LARKO_REPORT_FIRST_FRAME=1 prints on stderr when the first frame reached the display,
// LARKO_REPORT_DISPLAY_BYTES=1 prints at close how many bytes went to the display per present. Told of every
// frame by the presenter.
#pragma once

#include <cstdint>
#include <vector>

namespace win16::backend {

class MeasurementReport {
public:
    // `openedAt`: MillisecondsSinceBoot() when the backend began to open the display.
    explicit MeasurementReport(std::uint32_t openedAt);

    // A present sent `bytes` to the display.
    void Presented(std::uint32_t bytes);
    // A window that the display lost was sent again whole: a frame, but no present.
    void Redrawn(std::uint32_t bytes);
    // The bytes per present, when asked for.
    void PrintAtClose() const;

private:
    void FrameShown();

    std::uint32_t openedAt_;
    bool reportFirstFrame_;
    bool reportBytes_;
    bool firstFrameDone_ = false;
    std::vector<std::uint32_t> bytesPerPresent_;
};

}  // namespace win16::backend
