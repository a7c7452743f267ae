// Test access to the pursuit window's process-wide state, which the program sets up once and never resets.
#pragma once

#include "saver/pursuit/larko_wnd.h"

namespace larko_wnd_testing {

// Reaches the window's static state as any class derived from it may.
struct StateAccess : CLarkoWnd {
    static PursuitState& Pursuit() { return s_pursuit; }
    static DrawingState& Drawing() { return s_drawing; }
};

}  // namespace larko_wnd_testing

// The running saver's pursuit.
inline const PursuitState& ThePursuit() { return larko_wnd_testing::StateAccess::Pursuit(); }

// Puts the pursuit and the drawing state (first-paint flag and trace count included) back to their
// program-start zeros, so that each test can run the saver once as a fresh process does. Only while no
// CLarkoWnd exists.
inline void ResetPursuitWindowForTest() {
    larko_wnd_testing::StateAccess::Pursuit() = PursuitState{};
    larko_wnd_testing::StateAccess::Drawing() = {};
}
