// A picture of KWin's whole desktop for the end-to-end runs (kwin_display.sh), through KWin's D-Bus method
// org.kde.KWin.ScreenShot2.CaptureWorkspace, which writes raw pixels into a pipe that the caller hands over.
// KWin answers only a program whose desktop entry lists the interface in X-KDE-DBUS-Restricted-Interfaces:
// kwin_display.sh installs one for this program's path.
// usage: kwin_screenshot FILE.ppm     (the picture as a binary PPM; exit code 1 when KWin refuses or fails)
#include <gio/gio.h>
#include <gio/gunixfdlist.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

int Fail(const char* what, GError* error) {
    std::fprintf(stderr, "kwin_screenshot: %s%s%s\n", what, error ? ": " : "", error ? error->message : "");
    if (error) g_error_free(error);
    return 1;
}

// QImage's pixel formats that KWin writes: 32-bit words 0xAARRGGBB (RGB32, ARGB32 and its premultiplied form)
// or bytes R, G, B, A (RGBX8888, RGBA8888 and its premultiplied form). The desktop is opaque: alpha is left.
enum class Layout { kWords, kBytes, kUnknown };
Layout LayoutOf(uint32_t format) {
    if (format >= 4 && format <= 6) return Layout::kWords;
    if (format >= 16 && format <= 18) return Layout::kBytes;
    return Layout::kUnknown;
}

uint32_t Number(GVariant* results, const char* key) {
    GVariant* value = g_variant_lookup_value(results, key, nullptr);
    if (value == nullptr) return 0;
    uint32_t number = g_variant_is_of_type(value, G_VARIANT_TYPE_UINT32) ? g_variant_get_uint32(value)
                      : g_variant_is_of_type(value, G_VARIANT_TYPE_INT32)
                          ? static_cast<uint32_t>(g_variant_get_int32(value))
                          : 0;
    g_variant_unref(value);
    return number;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kwin_screenshot FILE.ppm\n");
        return 2;
    }
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (bus == nullptr) return Fail("no D-Bus session", error);
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) return Fail("no pipe", nullptr);
    GUnixFDList* fds = g_unix_fd_list_new_from_array(&pipe_fds[1], 1);  // takes the writing end

    GVariantBuilder options;
    g_variant_builder_init(&options, G_VARIANT_TYPE("a{sv}"));
    g_variant_builder_add(&options, "{sv}", "native-resolution", g_variant_new_boolean(TRUE));
    GVariant* reply = g_dbus_connection_call_with_unix_fd_list_sync(
        bus, "org.kde.KWin", "/org/kde/KWin/ScreenShot2", "org.kde.KWin.ScreenShot2", "CaptureWorkspace",
        g_variant_new("(a{sv}h)", &options, 0), G_VARIANT_TYPE("(a{sv})"), G_DBUS_CALL_FLAGS_NONE, 20000, fds, nullptr,
        nullptr, &error);
    g_object_unref(fds);
    if (reply == nullptr) return Fail("KWin took no picture", error);
    GVariant* results = g_variant_get_child_value(reply, 0);
    uint32_t width = Number(results, "width"), height = Number(results, "height");
    uint32_t stride = Number(results, "stride"), format = Number(results, "format");
    g_variant_unref(results);
    g_variant_unref(reply);
    Layout layout = LayoutOf(format);
    if (layout == Layout::kUnknown || width == 0 || height == 0 || stride < width * 4) {
        std::fprintf(stderr, "kwin_screenshot: a picture this program cannot read: %ux%u, stride %u, format %u\n",
                     width, height, stride, format);
        return 1;
    }

    // KWin writes from a thread of its own once it has answered: read until it closes its end.
    std::vector<uint8_t> raw;
    raw.reserve(static_cast<size_t>(stride) * height);
    uint8_t chunk[65536];
    for (;;) {
        ssize_t got = read(pipe_fds[0], chunk, sizeof chunk);
        if (got < 0) return Fail("the picture could not be read", nullptr);
        if (got == 0) break;
        raw.insert(raw.end(), chunk, chunk + got);
    }
    close(pipe_fds[0]);
    if (raw.size() < static_cast<size_t>(stride) * height) return Fail("the picture came short", nullptr);

    FILE* out = std::fopen(argv[1], "wb");
    if (out == nullptr) return Fail("cannot write the file", nullptr);
    std::fprintf(out, "P6\n%u %u\n255\n", width, height);
    std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
    for (uint32_t y = 0; y < height; ++y) {
        const uint8_t* in = &raw[static_cast<size_t>(y) * stride];
        for (uint32_t x = 0; x < width; ++x, in += 4) {
            // Words are little-endian in memory here: B, G, R, A.
            row[x * 3 + 0] = layout == Layout::kWords ? in[2] : in[0];
            row[x * 3 + 1] = in[1];
            row[x * 3 + 2] = layout == Layout::kWords ? in[0] : in[2];
        }
        std::fwrite(row.data(), 1, row.size(), out);
    }
    return std::fclose(out) == 0 ? 0 : Fail("cannot write the file", nullptr);
}
