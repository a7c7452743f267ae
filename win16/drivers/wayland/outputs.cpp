// The outputs' state and the screen's layout over them.
#include "win16/drivers/wayland/outputs.h"

#include <wayland-client.h>

#include <algorithm>

#include "win16/backend/display_scale.h"
#include "win16/backend/scaled_picture.h"
#include "xdg-output-unstable-v1-client-protocol.h"

namespace win16::backend::wayland {

// An xdg-output rectangle counts only once it has a size; until then the size is worked out from
// the mode. The sides are swapped before dividing, so a 3840 x 2160 mode turned by 90 degrees at
// scale 2 gives 1080 x 1920.
Rect LogicalRect(const OutputState& o) {
    if (o.logical && !o.logical->empty()) return *o.logical;
    if (o.modeWidth <= 0 || o.modeHeight <= 0) return {};
    const bool sideways = o.transform == WL_OUTPUT_TRANSFORM_90 || o.transform == WL_OUTPUT_TRANSFORM_270 ||
                          o.transform == WL_OUTPUT_TRANSFORM_FLIPPED_90 ||
                          o.transform == WL_OUTPUT_TRANSFORM_FLIPPED_270;
    const int scale = std::max(1, o.scale);
    const int w = (sideways ? o.modeHeight : o.modeWidth) / scale;
    const int h = (sideways ? o.modeWidth : o.modeHeight) / scale;
    return {o.geometryX, o.geometryY, o.geometryX + w, o.geometryY + h};
}

// On a 3840 x 1080 display whose right half is this output (left 1920), a configured size of 3840
// x 1080 leaves only 0 for `left`, so the whole display is shown. At 1920 x 1080 the place stays
// at 1920.
Rect FullScreenPlace(const Rect& output, int width, int height, const Rect& display) {
    if (width <= 0 || height <= 0) return output;
    // The size must be cut to the display before the clamps: a larger one would put their upper
    // bound below the lower, which std::clamp does not allow.
    width = std::min(width, display.right - display.left);
    height = std::min(height, display.bottom - display.top);
    const int left = std::clamp(output.left, display.left, display.right - width);
    const int top = std::clamp(output.top, display.top, display.bottom - height);
    return {left, top, left + width, top + height};
}

std::optional<OutputLayout> LayOutOutputs(std::span<const OutputState> outputs, std::optional<int> option,
                                          const char* gdkScale) {
    int bufferScale = 1;
    std::vector<Rect> logical;
    for (const OutputState& o : outputs) {
        const Rect r = LogicalRect(o);
        if (r.empty()) continue;
        logical.push_back(r);
        bufferScale = std::max(bufferScale, std::min(o.scale, kMaxScale));
    }
    if (logical.empty()) return std::nullopt;
    std::vector<Rect> display;
    // This needs a pass of its own, since an output later in the list can still raise
    // `bufferScale` and one factor must hold for the whole list. With scales 1 and 2, both
    // outputs' rectangles are doubled.
    for (const Rect& r : logical) display.push_back(ToDisplay(r, bufferScale));
    // A scale the outputs cannot show comes down to the largest they can, as on X11 (--scale too large is
    // refused before: OpenWaylandBackend).
    const DisplayArea whole = LayOut(display, 1);
    const int chosen = ChooseScale(option, gdkScale, bufferScale);
    OutputLayout layout;
    layout.bufferScale = bufferScale;
    // The layout at scale 1 only measures the display for FitScale; the one kept is laid out again
    // at the fitted scale, or at 1 if FitScale finds none.
    layout.area = LayOut(display, FitScale(chosen, false, whole.displayWidth, whole.displayHeight).value_or(1));
    return layout;
}

namespace {

Output& Of(void* data) { return *static_cast<Output*>(data); }

// Like the other property handlers, this writes only to `pending`, so a half-told change is not
// seen in `state` before Apply.
void OnGeometry(void* data, wl_output*, std::int32_t x, std::int32_t y, std::int32_t, std::int32_t, std::int32_t,
                const char*, const char*, std::int32_t transform) {
    Output& o = Of(data);
    o.pending.geometryX = x;
    o.pending.geometryY = y;
    o.pending.transform = transform;
}

void OnMode(void* data, wl_output*, std::uint32_t flags, std::int32_t width, std::int32_t height, std::int32_t) {
    // A compositor may also list modes that are not in use; their sizes must not replace the
    // current one's.
    if (!(flags & WL_OUTPUT_MODE_CURRENT)) return;
    Output& o = Of(data);
    o.pending.modeWidth = width;
    o.pending.modeHeight = height;
}

// The comparison has to come before the copy, because `was` refers to `state` itself. `changed` is
// only ever set here, so a second done cannot hide a change that nobody has seen yet. `pending` is
// kept as it is, since later events may bring just the properties that differ.
void Apply(Output& o) {
    o.pending.done = true;
    const OutputState& was = o.state;
    const OutputState& now = o.pending;
    o.changed = o.changed || !was.done || LogicalRect(was) != LogicalRect(now) || was.scale != now.scale;
    o.state = o.pending;
}

void OnDone(void* data, wl_output*) { Apply(Of(data)); }

void OnScale(void* data, wl_output*, std::int32_t factor) { Of(data).pending.scale = std::max(1, factor); }

void OnName(void*, wl_output*, const char*) {}
void OnDescription(void*, wl_output*, const char*) {}
// Names and descriptions (version 4) never come: the output is bound at version 3 at most.
const wl_output_listener kOutputListener = {.geometry = OnGeometry,
                                            .mode = OnMode,
                                            .done = OnDone,
                                            .scale = OnScale,
                                            .name = OnName,
                                            .description = OnDescription};

// Position and size come as separate events, so each handler keeps the other's part. Position
// 1920,0 first gives an empty rectangle there; size 1920 x 1080 then makes it 1920,0 to 3840,1080.
// A later move carries the size along.
void OnLogicalPosition(void* data, zxdg_output_v1*, std::int32_t x, std::int32_t y) {
    Output& o = Of(data);
    Rect r = o.pending.logical.value_or(Rect{});
    o.pending.logical = Rect{x, y, x + (r.right - r.left), y + (r.bottom - r.top)};
}

void OnLogicalSize(void* data, zxdg_output_v1*, std::int32_t width, std::int32_t height) {
    Output& o = Of(data);
    Rect r = o.pending.logical.value_or(Rect{});
    o.pending.logical = Rect{r.left, r.top, r.left + width, r.top + height};
}

// Before version 3 of xdg-output its own done ends a change; from 3 on, wl_output's does.
void OnXdgDone(void* data, zxdg_output_v1*) { Apply(Of(data)); }
// Nothing here needs these two, but libwayland aborts on an event whose listener entry is null.
void OnXdgName(void*, zxdg_output_v1*, const char*) {}
void OnXdgDescription(void*, zxdg_output_v1*, const char*) {}

const zxdg_output_v1_listener kXdgOutputListener = {.logical_position = OnLogicalPosition,
                                                    .logical_size = OnLogicalSize,
                                                    .done = OnXdgDone,
                                                    .name = OnXdgName,
                                                    .description = OnXdgDescription};

}  // namespace

void ListenToOutput(Output& o, zxdg_output_manager_v1* manager) {
    // The listener keeps the address of `o`, which Of() turns back into an Output, so `o` must
    // stay at the same place in memory until DestroyOutput.
    wl_output_add_listener(o.output, &kOutputListener, &o);
    if (manager) ListenToXdgOutput(o, manager);
}

// `o.output` must already be bound. The handle is stored without a look at an earlier one, so this
// is to be called once per output.
void ListenToXdgOutput(Output& o, zxdg_output_manager_v1* manager) {
    o.xdgOutput = zxdg_output_manager_v1_get_xdg_output(manager, o.output);
    zxdg_output_v1_add_listener(o.xdgOutput, &kXdgOutputListener, &o);
}

void DestroyOutput(Output& o) {
    if (o.xdgOutput) zxdg_output_v1_destroy(o.xdgOutput);
    if (o.output) {
        // The release request, which tells the compositor that the client is done with the output,
        // exists only from version 3; below that just the client's proxy can be destroyed.
        if (wl_output_get_version(o.output) >= WL_OUTPUT_RELEASE_SINCE_VERSION) {
            wl_output_release(o.output);
        } else {
            wl_output_destroy(o.output);
        }
    }
    // With both handles null, a second call does nothing.
    o.xdgOutput = nullptr;
    o.output = nullptr;
}

}  // namespace win16::backend::wayland
