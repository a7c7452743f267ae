// The saver's trace lines, through the platform's debug output.
#include "saver/pursuit/pursuit_trace.h"

#include "win16/kernel/kernel.h"

// Each function builds its line in a local buffer and hands it to the debug output in one call,
// returning before any formatting when that output is off.
void TraceStart(const PursuitState& state, std::uint16_t seed) {
    if (!win16::DebugOutputEnabled()) return;
    char line[64];
    wsprintf(line, "start target %d %d seed %u", state.target.x, state.target.y, seed);
    OutputDebugString(line);
}

void TraceTick(unsigned tick, const TickTrace& trace, const PursuitState& state) {
    if (!win16::DebugOutputEnabled()) return;
    char line[96];
    int length = wsprintf(line, "tick %u", tick);
    if (trace.still) {
        wsprintf(line + length, " still");
    } else {
        // The length advances here because a second piece follows: tick 5 after a catch can read
        // "tick 5 retarget 40 60 caught".
        if (trace.retargeted) length += wsprintf(line + length, " retarget %d %d", state.target.x, state.target.y);
        if (trace.step.kind == StepKind::Caught) {
            wsprintf(line + length, " caught");
        } else {
            wsprintf(line + length, " move %d %d %d", trace.step.point.x, trace.step.point.y, trace.step.frameIndex);
        }
    }
    OutputDebugString(line);
}
