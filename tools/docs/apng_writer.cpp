// APNG output: the PNG chunks of an 8-bit palette image, with the animation's acTL, fcTL and fdAT chunks.
#include "tools/docs/apng_writer.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <map>

#include "win16/gdi/dib_png_chunk.h"

namespace docs_pictures {

namespace {

using Bytes = std::vector<std::uint8_t>;
using win16::gdi::AppendPngChunk;
using win16::gdi::kPngSignature;

// Most significant byte first, the order PNG uses for its integers: 1000 goes out as 00 00 03 E8.
void Put32(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}
// Keeps the low 16 bits only, so a larger value would be cut without notice; WriteApng turns away
// delays above 65535 before they get here.
void Put16(Bytes& out, unsigned value) {
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value));
}

// The part of a frame to store: its rectangle on the canvas, its palette indices and how long it shows.
struct Patch {
    int x = 0, y = 0, width = 0, height = 0;
    std::vector<std::uint8_t> indices;
    unsigned delayMs = 0;
};

// The smallest rectangle holding every pixel where `now` differs from `before`; width 0 when none does.
Patch ChangedRectangle(const Animation& a, const std::vector<std::uint32_t>& before,
                       const std::vector<std::uint32_t>& now) {
    // The bounds start inside out, so the first differing pixel sets all four of them, and `right`
    // still at -1 after the loops means that no pixel differed.
    int left = a.width, top = a.height, right = -1, bottom = -1;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * a.width + x;
            if (before[at] == now[at]) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    if (right < 0) return {};
    // Both edges are inclusive, hence the + 1: changes in columns 3 to 7 give x 3 and width 5. The
    // indices and the delay are left for WriteApng to fill in.
    return {left, top, right - left + 1, bottom - top + 1, {}, 0};
}

// The rows of a patch for the image data: each row behind its filter byte (0, none, as suits a palette
// image), deflated.
bool Deflated(const Patch& patch, Bytes& out) {
    Bytes rows;
    rows.reserve(static_cast<std::size_t>(patch.height) * (patch.width + 1));
    for (int y = 0; y < patch.height; ++y) {
        rows.push_back(0);
        const auto row = patch.indices.begin() + static_cast<std::ptrdiff_t>(y) * patch.width;
        rows.insert(rows.end(), row, row + patch.width);
    }
    // compressBound gives the most that the deflated rows can take. compress2 reads `size` as the
    // room available and sets it to the bytes used, so the second resize cuts the unused tail.
    uLongf size = compressBound(static_cast<uLong>(rows.size()));
    out.resize(size);
    if (compress2(out.data(), &size, rows.data(), static_cast<uLong>(rows.size()), Z_BEST_COMPRESSION) != Z_OK)
        return false;
    out.resize(size);
    return true;
}

// fcTL: the frame's sequence number, rectangle and delay (in milliseconds: 1/1000 s), kept after it is shown
// (dispose 0) and drawn over what is there (blend 0, source).
Bytes FrameControl(std::uint32_t sequence, const Patch& patch) {
    Bytes data;
    Put32(data, sequence);
    Put32(data, static_cast<std::uint32_t>(patch.width));
    Put32(data, static_cast<std::uint32_t>(patch.height));
    Put32(data, static_cast<std::uint32_t>(patch.x));
    Put32(data, static_cast<std::uint32_t>(patch.y));
    // The delay is a fraction of a second, numerator then denominator: 90 ms is stored as 90/1000.
    Put16(data, patch.delayMs);
    Put16(data, 1000);
    data.push_back(0);
    data.push_back(0);
    return data;
}

}  // namespace

bool WriteApng(const std::string& path, const Animation& animation, std::string& error) {
    const std::size_t area = static_cast<std::size_t>(animation.width) * animation.height;
    // Turning away an empty animation here also lets the code below rely on a first frame that has
    // pixels.
    if (animation.frames.empty() || area == 0) return error = "an animation needs a frame", false;
    // Keyed by the colour without its top byte. The map keeps its keys sorted, so the palette's
    // order depends on which colours occur and not on where they first appear. The indices stay 0
    // until all colours are known.
    std::map<std::uint32_t, std::uint8_t> palette;
    for (const AnimationFrame& frame : animation.frames) {
        if (frame.pixels.size() != area) return error = "a frame is not of the animation's size", false;
        for (const std::uint32_t pixel : frame.pixels) palette.emplace(pixel & 0xFFFFFF, 0);
    }
    // Checked before indices are given out, because an index is one byte: 256 colours just fill 0
    // to 255.
    if (palette.size() > 256) return error = std::to_string(palette.size()) + " colours, more than 256", false;
    Bytes colours;
    for (auto& [pixel, index] : palette) {
        // Three bytes per colour already written, so the size over 3 is the next free index: the
        // third colour finds 6 bytes and gets 2.
        index = static_cast<std::uint8_t>(colours.size() / 3);
        colours.insert(colours.end(), {static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
                                       static_cast<std::uint8_t>(pixel)});
    }

    std::vector<Patch> patches;
    for (std::size_t i = 0; i < animation.frames.size(); ++i) {
        const AnimationFrame& frame = animation.frames[i];
        // The first frame is stored whole and its width is not 0, so it always adds a patch; that
        // is why patches.back() is valid for every later frame. Comparing with the frame just
        // before is enough even when that one was merged, since it then equals what is on the
        // canvas.
        Patch patch = i == 0 ? Patch{0, 0, animation.width, animation.height, {}, 0}
                             : ChangedRectangle(animation, animation.frames[i - 1].pixels, frame.pixels);
        if (patch.width == 0) {
            // Nothing changed, so the patch already on show stays longer: 90 ms followed by an
            // unchanged frame of 90 ms becomes one patch of 180 ms.
            patches.back().delayMs += frame.delayMs;
        } else {
            patch.delayMs = frame.delayMs;
            for (int y = patch.y; y < patch.y + patch.height; ++y)
                for (int x = patch.x; x < patch.x + patch.width; ++x)
                    patch.indices.push_back(
                        palette.at(frame.pixels[static_cast<std::size_t>(y) * animation.width + x] & 0xFFFFFF));
            patches.push_back(std::move(patch));
        }
        // Tested after each frame, so that a sum of merged delays is held to fcTL's 16 bits as
        // well as a single delay.
        if (patches.back().delayMs > 0xFFFF) return error = "a frame shows for longer than 65535 ms", false;
    }

    Bytes file(std::begin(kPngSignature), std::end(kPngSignature));
    Bytes header;
    Put32(header, static_cast<std::uint32_t>(animation.width));
    Put32(header, static_cast<std::uint32_t>(animation.height));
    header.insert(header.end(), {8, 3, 0, 0, 0});  // 8 bits, palette; deflate, adaptive filters, no interlace
    AppendPngChunk(file, "IHDR", header);
    Bytes control;
    // Counts patches and not the animation's frames, since a merged frame gets no fcTL of its own.
    Put32(control, static_cast<std::uint32_t>(patches.size()));
    Put32(control, 0);  // plays: forever
    AppendPngChunk(file, "acTL", control);
    AppendPngChunk(file, "PLTE", colours);
    // One counter runs through fcTL and fdAT together, while IDAT carries no number: the first
    // frame takes 0, the second 1 and 2, the third 3 and 4.
    std::uint32_t sequence = 0;
    for (std::size_t i = 0; i < patches.size(); ++i) {
        AppendPngChunk(file, "fcTL", FrameControl(sequence++, patches[i]));
        Bytes data;
        if (!Deflated(patches[i], data)) return error = "zlib failed", false;
        if (i == 0) {
            AppendPngChunk(file, "IDAT", data);
        } else {
            Bytes frameData;
            Put32(frameData, sequence++);
            frameData.insert(frameData.end(), data.begin(), data.end());
            AppendPngChunk(file, "fdAT", frameData);
        }
    }
    AppendPngChunk(file, "IEND", {});

    // Opened only once the whole file is built in memory, so an error found earlier leaves an
    // existing picture as it was.
    std::FILE* out = std::fopen(path.c_str(), "wb");
    const bool written = out && std::fwrite(file.data(), 1, file.size(), out) == file.size();
    // Closes the file even after a short write, and its result counts because buffered bytes may
    // fail to reach the disk only at this point.
    const bool closed = out && std::fclose(out) == 0;
    if (!written || !closed) return error = "cannot write " + path, false;
    return true;
}

}  // namespace docs_pictures
