// The running saver's --trace lines: one at the start, one per tick saying what the tick did. They are
// formatted only while debug output is on, so that an untraced run spends nothing on them.
#pragma once

#include <cstdint>

#include "saver/pursuit/pursuit_model.h"

// What one tick did.
struct TickTrace {
    bool still = false;  // another window held the activation: nothing else happened
    bool retargeted = false;  // a new target after a catch, at the state's target
    StepResult step;  // the catch test or the move, unless still
};

void TraceStart(const PursuitState& state, std::uint16_t seed);
void TraceTick(unsigned tick, const TickTrace& trace, const PursuitState& state);
