// Where USER's dialogs lie on Wayland. The compositor places each toplevel where it likes and never says
// where, so the places USER gives dialogs only say where in the one framebuffer each is drawn. Two that
// overlap there would each lose what the other covers of it: a repaint under the cover (a caption going
// inactive as another dialog opens over it) would never reach the lower one's surface, which the compositor
// shows whole, elsewhere. So the OS windows keep dialogs apart in USER's screen, moving a dialog that comes to
// overlap another to the nearest free place (a WindowMoved event), where there is one.
#pragma once

#include <optional>
#include <span>

#include "win16/backend/backend.h"

namespace win16::backend::wayland {

// The place nearest to `wanted` of its size that lies on `screen` and overlaps none of `taken`: `wanted`
// itself when it is free, nullopt when no such place exists. Places are tried beside the taken rectangles
// and at the screen's edges.
std::optional<Rect> FreePlace(const Rect& wanted, std::span<const Rect> taken, const Rect& screen);

}  // namespace win16::backend::wayland
