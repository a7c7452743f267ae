// The pursuit model's tests: coordinates wrapped to 16 bits, one tick as the window makes it, and a state
// fresh as a started program's.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "saver/pursuit/pursuit_model.h"

namespace pursuit_model_test {

inline std::int16_t Wrap(int v) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(v)); }

// One timer tick in the order the window makes the calls.
inline StepResult Tick(PursuitState& state, int width, int height) {
    if (state.caught == 1) {
        Retarget(state, width, height);
    }
    const StepResult result = StepPursuer(state);
    CommitMove(state, result);
    return result;
}

// Each test starts from the state of a freshly started program.
class PursuitTest : public ::testing::Test {
protected:
    void Place(PursuitPoint pursuer, PursuitPoint target, std::uint16_t step) {
        InitialisePursuit(state, target, step);
        state.pursuer = pursuer;
    }

    PursuitState state;
};

}  // namespace pursuit_model_test
