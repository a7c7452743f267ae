// APNG input: the chunks checked against their CRCs, each frame's data inflated, unfiltered and drawn onto
// the canvas.
#include "tools/docs/apng_reader.h"

#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

namespace docs_pictures {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Reads a PNG or APNG file into whole-canvas frames in two passes. The first walks the chunks,
// checking each CRC, and gathers the palette and, for each frame, its placement, delay and still
// deflated bytes. The second inflates and unfilters each frame, then paints its palette colours
// onto one canvas that carries over from frame to frame, so a frame covering only part of the
// picture still yields a full image. A failure returns nullopt, with a predicate in `error` for
// the caller to put a subject before.
std::uint32_t Get32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}
unsigned Get16(const std::uint8_t* p) { return static_cast<unsigned>(p[0]) << 8 | p[1]; }

// One frame as gathered from the chunks: its rectangle on the canvas, and its zlib stream, which
// may arrive in several pieces.
struct Frame {
    std::uint32_t x = 0, y = 0, width = 0, height = 0;
    unsigned delayMs = 0;
    Bytes data;  // deflated
};

// `out` must already have the exact size expected: data that inflates to fewer or more bytes
// counts as failure.
bool Inflate(const Bytes& in, Bytes& out) {
    uLongf size = static_cast<uLongf>(out.size());
    return uncompress(out.data(), &size, in.data(), static_cast<uLong>(in.size())) == Z_OK && size == out.size();
}

// Picks the neighbour (a left, b above, c above left) nearest to a + b - c. With 10, 20, 15 the
// estimate is 15, so c wins. Ties must go to a, then b, as the PNG filter defines.
int Paeth(int a, int b, int c) {
    const int p = a + b - c, pa = p > a ? p - a : a - p, pb = p > b ? p - b : b - p, pc = p > c ? p - c : c - p;
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// Undoes the five filter types on rows of one byte a pixel; false for an unknown type.
bool Unfilter(Bytes& rows, std::uint32_t width, std::uint32_t height) {
    // Each row is led by its filter type byte, hence the extra one; `row` points past it, at the
    // first pixel.
    const std::size_t stride = width + 1;
    for (std::uint32_t y = 0; y < height; ++y) {
        std::uint8_t* row = rows.data() + y * stride + 1;
        const std::uint8_t* up = y > 0 ? row - stride : nullptr;
        const int type = row[-1];
        if (type > 4) return false;
        for (std::uint32_t x = 0; x < width; ++x) {
            const int a = x > 0 ? row[x - 1] : 0, b = up ? up[x] : 0, c = up && x > 0 ? up[x - 1] : 0;
            const int predicted = type == 0   ? 0
                                  : type == 1 ? a
                                  : type == 2 ? b
                                  : type == 3 ? (a + b) / 2
                                              : Paeth(a, b, c);
            // Decoding in place works because a, b and c lie in bytes already restored. The sum
            // wraps modulo 256: 200 + 100 gives 44.
            row[x] = static_cast<std::uint8_t>(row[x] + predicted);
        }
    }
    return true;
}

}  // namespace

std::optional<Animation> ReadApng(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return error = "is missing", std::nullopt;
    const Bytes file{std::istreambuf_iterator<char>(in), {}};
    static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (file.size() < 8 || !std::equal(kSignature, kSignature + 8, file.begin()))
        return error = "is no PNG", std::nullopt;

    Animation animation;
    std::vector<std::uint32_t> palette;
    std::vector<Frame> frames;
    bool animated = false, ended = false;
    for (std::size_t at = 8; !ended;) {
        // A chunk has 12 bytes besides its data: length, type and CRC. `at` never passes the end
        // of the file, so the subtraction cannot wrap.
        if (file.size() - at < 12) return error = "ends before its IEND chunk", std::nullopt;
        const std::uint32_t length = Get32(&file[at]);
        if (length > file.size() - at - 12) return error = "has a chunk longer than the file", std::nullopt;
        const std::uint8_t* type = &file[at + 4];
        const std::uint8_t* data = type + 4;
        // The CRC covers type and data but not the length, which is why the length is checked
        // against the file first.
        if (crc32(crc32(0L, nullptr, 0), type, length + 4) != Get32(data + length))
            return error = "has a damaged chunk", std::nullopt;
        const std::string_view name(reinterpret_cast<const char*>(type), 4);
        if (name == "IHDR") {
            // Depth 8 with colour type 3 means one palette index per byte, which Unfilter and the
            // painting loop rely on.
            if (length != 13 || data[8] != 8 || data[9] != 3 || data[12] != 0)
                return error = "is not an 8-bit palette image without interlace", std::nullopt;
            animation.width = static_cast<int>(Get32(data));
            animation.height = static_cast<int>(Get32(data + 4));
            if (animation.width <= 0 || animation.height <= 0 || animation.width > 1 << 14 ||
                animation.height > 1 << 14)
                return error = "has no sensible size", std::nullopt;
        } else if (name == "PLTE") {
            for (std::uint32_t i = 0; i + 2 < length; i += 3)
                palette.push_back(static_cast<std::uint32_t>(data[i]) << 16 | data[i + 1] << 8 | data[i + 2]);
        } else if (name == "acTL") {
            animated = true;
        } else if (name == "fcTL") {
            // Both operations zero mean the canvas is kept and overwritten, the only way the
            // painting loop draws.
            if (length != 26 || data[24] != 0 || data[25] != 0)
                return error = "has a frame that is disposed of or blended", std::nullopt;
            // A zero denominator stands for hundredths of a second. A delay of 1/30 becomes 1000 /
            // 30 = 33 ms, rounded down.
            const unsigned den = Get16(data + 22) == 0 ? 100 : Get16(data + 22);
            frames.push_back({Get32(data + 12),
                              Get32(data + 16),
                              Get32(data + 4),
                              Get32(data + 8),
                              Get16(data + 20) * 1000 / den,
                              {}});
            const Frame& f = frames.back();
            if (f.width == 0 || f.height == 0 || f.x + f.width > static_cast<std::uint32_t>(animation.width) ||
                f.y + f.height > static_cast<std::uint32_t>(animation.height))
                return error = "has a frame off the canvas", std::nullopt;
        } else if (name == "IDAT" || name == "fdAT") {
            const bool first = name == "IDAT";
            // The default image is the first frame only when a frame control comes before it.
            if (first && frames.empty() && !animated)
                frames.push_back({0,
                                  0,
                                  static_cast<std::uint32_t>(animation.width),
                                  static_cast<std::uint32_t>(animation.height),
                                  0,
                                  {}});
            // In an animated file, a default image ahead of the first frame control is no part of
            // the animation.
            if (first && frames.empty()) {
                at += 12 + length;
                continue;
            }
            if (frames.empty() || (!first && length < 4)) return error = "has image data without a frame", std::nullopt;
            // fdAT data starts with a four-byte sequence number, which is skipped, not checked;
            // frames keep file order.
            const std::uint8_t* begin = first ? data : data + 4;
            frames.back().data.insert(frames.back().data.end(), begin, data + length);
        } else if (name == "IEND") {
            ended = true;
        }
        at += 12 + length;
    }
    if (animation.width == 0 || frames.empty()) return error = "has no image", std::nullopt;
    // Without an acTL chunk the file is a still picture, so only one frame is kept.
    if (!animated) frames.resize(1);

    std::vector<std::uint32_t> canvas(static_cast<std::size_t>(animation.width) * animation.height, 0);
    for (const Frame& f : frames) {
        Bytes rows(static_cast<std::size_t>(f.height) * (f.width + 1));
        if (!Inflate(f.data, rows) || !Unfilter(rows, f.width, f.height))
            return error = "has a frame whose image data is damaged", std::nullopt;
        for (std::uint32_t y = 0; y < f.height; ++y)
            for (std::uint32_t x = 0; x < f.width; ++x) {
                // The added 1 steps over the row's filter byte: at width 3, pixel (2, 1) is byte 1
                // * 4 + 1 + 2 = 7.
                const std::uint8_t index = rows[y * (f.width + 1) + 1 + x];
                if (index >= palette.size()) return error = "has a colour outside its palette", std::nullopt;
                canvas[(f.y + y) * static_cast<std::size_t>(animation.width) + f.x + x] = palette[index];
            }
        // Stores a copy, since the next frame paints over this same canvas.
        animation.frames.push_back({canvas, f.delayMs});
    }
    return animation;
}

}  // namespace docs_pictures
