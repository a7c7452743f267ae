// USER's reset between tests.
#include "tests/support/win16/user/user_testing.h"

#include "win16/gdi/gdi.h"
#include "win16/user/user_state.h"

// Hands back the screen DCs still listed, then replaces the state, which would forget them.
void win16::ResetUserStateForTest() {
    user::UserState& s = user::State();
    for (const user::HandedOutDC& dc : s.dcs) gdi::ReleaseScreenDC(dc.hdc);
    s = user::UserState{};
}
