// Which displays a run on the real display is on, for the single-instance rule: the one its backend reached,
// and the session's other one as the environment names it, so that an X11 run and a Wayland run of one
// Wayland session (its X server, Xwayland) meet. POSIX only: Windows keeps the rule per session. Called by the
// program entry once, after the backend is open.
#pragma once

#include "win16/backend/backend.h"
#include "win16/entry/display_choice.h"
#include "win16/kernel/instance_lock.h"

namespace win16::entry {

// The display reached, in the name the backend gives it (where it gives none, the environment's), and the
// environment's display of the other kind, where it names one.
InstanceDisplays InstanceDisplaysOf(const backend::ReachedDisplay& reached, const DisplayEnvironment& environment);

}  // namespace win16::entry
