// The compositor's outputs (wl_output, with xdg-output's logical place and size where the compositor offers
// it) and how the screen that USER sees lies over them: their bounding rectangle, as on X11, at a whole-number
// scale. The connection keeps the list; the OS windows put a saver surface on each output, and the input
// turns surface points into screen points through the layout.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "win16/backend/backend.h"
#include "win16/backend/display_area.h"

struct wl_output;
struct zxdg_output_v1;
struct zxdg_output_manager_v1;

namespace win16::backend::wayland {

// What the compositor has said of one output.
struct OutputState {
    int geometryX = 0, geometryY = 0;  // wl_output.geometry: its place, in the compositor's space
    int modeWidth = 0, modeHeight = 0;  // wl_output.mode (current): its size in pixels
    int transform = 0;  // wl_output.geometry's transform: 90 and 270 degrees swap the mode's sides
    int scale = 1;  // wl_output.scale
    std::optional<Rect> logical;  // xdg-output: its place and size in surface coordinates
    bool done = false;  // wl_output.done came at least once
};

// The output's place and size in surface coordinates: xdg-output's when known, else the mode divided by
// the scale at the geometry's place; empty until the output has a mode.
Rect LogicalRect(const OutputState& o);

// The screen over the outputs. Display pixels are surface coordinates times `bufferScale`, the largest
// output scale, so that every output's buffer has as many pixels as it shows.
struct OutputLayout {
    DisplayArea area;
    int bufferScale = 1;
};

// The layout of `outputs` (the first is the primary; outputs with no size yet are left out) at the scale
// chosen as on X11: `option` (--scale), else `gdkScale` (GDK_SCALE), else the buffer scale, brought down to
// what the outputs can show (FitScale). nullopt when no output has a size.
std::optional<OutputLayout> LayOutOutputs(std::span<const OutputState> outputs, std::optional<int> option,
                                          const char* gdkScale);

// What a full-screen surface made for the output at `output` (display pixels) shows, when the compositor
// configures it to `width` x `height` display pixels (0: its own choice): the output's part where the size is
// the output's or left to us; else a picture of the size asked for (within the display), from the output's
// top-left and kept on the display. A kiosk compositor (cage) may make every full-screen window as large as
// all its outputs together and stack them at the origin: each then shows the whole display, and the one on
// top shows it right.
Rect FullScreenPlace(const Rect& output, int width, int height, const Rect& display);

// One output as the connection keeps it.
struct Output {
    std::uint32_t name = 0;  // the registry's name of the global
    wl_output* output = nullptr;
    zxdg_output_v1* xdgOutput = nullptr;
    OutputState state;
    // The state gathered since the last done; a change takes effect at the next done.
    OutputState pending;
    bool changed = false;  // took effect and not yet seen by the connection's user
};

// Listens to `o`'s wl_output, and to its xdg-output when `manager` is given.
void ListenToOutput(Output& o, zxdg_output_manager_v1* manager);
// The xdg-output of an output announced before the manager.
void ListenToXdgOutput(Output& o, zxdg_output_manager_v1* manager);
void DestroyOutput(Output& o);

}  // namespace win16::backend::wayland
