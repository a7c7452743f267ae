// The displays a run is on, for the single-instance rule.
#include "win16/entry/instance_displays.h"

namespace win16::entry {

InstanceDisplays InstanceDisplaysOf(const backend::ReachedDisplay& reached, const DisplayEnvironment& environment) {
    using Kind = backend::ReachedDisplay::Kind;
    InstanceDisplays displays;
    displays.x11 = environment.display ? environment.display : "";
    displays.wayland = environment.waylandSocket;
    if (reached.name.empty()) return displays;
    if (reached.kind == Kind::X11) displays.x11 = reached.name;
    if (reached.kind == Kind::Wayland) displays.wayland = reached.name;
    return displays;
}

}  // namespace win16::entry
