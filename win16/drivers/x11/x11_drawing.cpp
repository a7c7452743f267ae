// Sending an OS window's pixels to the X server as filled rectangles and images.
#include "win16/drivers/x11/x11_drawing.h"

#include "win16/backend/scaled_picture.h"

namespace win16::backend::x11 {

namespace {

// The staging buffer: 64 KB, a band of tiles 512 pixels wide at scale 1, within the core protocol's largest
// request. The picture goes in as many pieces as it takes; a tick's sprites take one or two.
constexpr int kStagingPixels = 16 * 1024;

}  // namespace

bool TakesOurPixels(xcb_connection_t* c, xcb_visualid_t visual, std::uint8_t depth) {
    const xcb_setup_t* setup = xcb_get_setup(c);
    const std::uint8_t ours =
        __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? XCB_IMAGE_ORDER_LSB_FIRST : XCB_IMAGE_ORDER_MSB_FIRST;
    if (setup->image_byte_order != ours) return false;
    bool format = false;
    for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem; xcb_format_next(&it))
        if (it.data->depth == depth) format = it.data->bits_per_pixel == 32 && it.data->scanline_pad == 32;
    if (!format) return false;
    for (auto screens = xcb_setup_roots_iterator(setup); screens.rem; xcb_screen_next(&screens)) {
        for (auto depths = xcb_screen_allowed_depths_iterator(screens.data); depths.rem; xcb_depth_next(&depths)) {
            for (auto v = xcb_depth_visuals_iterator(depths.data); v.rem; xcb_visualtype_next(&v)) {
                if (v.data->visual_id != visual) continue;
                return v.data->red_mask == 0xFF0000 && v.data->green_mask == 0xFF00 && v.data->blue_mask == 0xFF;
            }
        }
    }
    return false;
}

X11Drawing::X11Drawing(xcb_connection_t* connection, xcb_window_t window, std::uint8_t depth)
    : connection_(connection),
      window_(window),
      depth_(depth),
      gc_(xcb_generate_id(connection)),
      staging_(kStagingPixels) {
    // Black is 0 in a visual of 0x00RRGGBB pixels.
    const std::uint32_t values[] = {0, 0};
    xcb_create_gc(connection_, gc_, window_, XCB_GC_FOREGROUND | XCB_GC_GRAPHICS_EXPOSURES, values);
}

X11Drawing::~X11Drawing() { xcb_free_gc(connection_, gc_); }

std::uint32_t X11Drawing::Send(const TiledScreen& screen, int scale, const Rect& display, int windowLeft, int windowTop) {
    std::uint32_t bytes = 0;
    PaintInPieces(
        screen, scale, display, staging_,
        [&](const Rect& r) {
            const xcb_rectangle_t black{
                static_cast<std::int16_t>(r.left - windowLeft), static_cast<std::int16_t>(r.top - windowTop),
                static_cast<std::uint16_t>(r.right - r.left), static_cast<std::uint16_t>(r.bottom - r.top)};
            xcb_poly_fill_rectangle(connection_, window_, gc_, 1, &black);
        },
        [&](const Rect& r) {
            const int width = r.right - r.left, rows = r.bottom - r.top;
            const auto size = static_cast<std::uint32_t>(width) * rows * 4;
            xcb_put_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window_, gc_, static_cast<std::uint16_t>(width),
                          static_cast<std::uint16_t>(rows), static_cast<std::int16_t>(r.left - windowLeft),
                          static_cast<std::int16_t>(r.top - windowTop), 0, depth_, size,
                          reinterpret_cast<const std::uint8_t*>(staging_.data()));
            bytes += size;
        });
    return bytes;
}

}  // namespace win16::backend::x11
