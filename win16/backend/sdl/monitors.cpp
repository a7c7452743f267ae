// The monitor layout of the SDL backend.
#include "win16/backend/sdl/monitors.h"

#include <SDL.h>

namespace win16::backend {

std::vector<Rect> SdlMonitors() {
    std::vector<Rect> monitors;
    // SDL returns a negative count on failure; the loop then does not run and the list stays
    // empty.
    const int count = SDL_GetNumVideoDisplays();
    for (int i = 0; i < count; ++i) {
        SDL_Rect b;
        if (SDL_GetDisplayBounds(i, &b) == 0 && b.w > 0 && b.h > 0)
            monitors.push_back({b.x, b.y, b.x + b.w, b.y + b.h});
    }
    return monitors;
}

}  // namespace win16::backend
