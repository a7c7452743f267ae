// Decoding of .bmp and .ico files into DecodedImage; every read is bounds-checked against the input span.
#include "win16/gdi/dib.h"

#include <cstddef>
#include <cstdint>
#include <limits>

namespace win16::gdi {
namespace {

// Large enough for any screen-sized bitmap, small enough that a hostile header cannot make us allocate
// gigabytes before the size check against the file catches it.
constexpr std::int64_t kMaxDimension = 16384;
// Needed beside the limit on each side: 16384 x 16384 would be 268 million pixels, while 16384 x
// 4096 just reaches this limit of 67108864.
constexpr std::int64_t kMaxPixels = 64LL * 1024 * 1024;

constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kCoreHeaderSize = 12;
constexpr std::uint32_t kInfoHeaderSize = 40;

// Little-endian access to a byte span. Only Has checks bounds; the reading functions and Sub rely
// on the caller having asked it first.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> data) : data_(data) {}

    bool Has(std::size_t offset, std::size_t count) const {
        // Subtracting instead of adding offset and count avoids wrap-around: with 100 bytes,
        // offset 90 and count 20, the test is 20 <= 10 and fails.
        return offset <= data_.size() && count <= data_.size() - offset;
    }
    std::uint16_t U16(std::size_t offset) const {
        return static_cast<std::uint16_t>(data_[offset] | (data_[offset + 1] << 8));
    }
    std::uint32_t U32(std::size_t offset) const {
        // Each byte is widened to unsigned before the shift, as a byte of 0x80 or more shifted by
        // 24 would not fit a signed int.
        return static_cast<std::uint32_t>(data_[offset]) | (static_cast<std::uint32_t>(data_[offset + 1]) << 8) |
               (static_cast<std::uint32_t>(data_[offset + 2]) << 16) |
               (static_cast<std::uint32_t>(data_[offset + 3]) << 24);
    }
    std::int32_t I32(std::size_t offset) const { return static_cast<std::int32_t>(U32(offset)); }
    std::span<const std::uint8_t> Sub(std::size_t offset, std::size_t count) const {
        return data_.subspan(offset, count);
    }
    std::size_t Size() const { return data_.size(); }

private:
    std::span<const std::uint8_t> data_;
};

// The parsed header of a device-independent bitmap, before its bits are read.
struct DibHeader {
    // 64 bits wide so that negating a height and multiplying the sides cannot overflow before the
    // limits are checked.
    std::int64_t width = 0;
    std::int64_t height = 0;  // of the colour bitmap; for icons already halved
    bool topDown = false;
    int bitsPerPixel = 0;
    // Entries are 0x00RRGGBB, the same form as the decoded pixels.
    std::vector<std::uint32_t> palette;
    std::size_t headerAndPaletteSize = 0;  // from the start of the header to the first byte after the palette
};

bool SupportedDepth(int bpp) { return bpp == 1 || bpp == 4 || bpp == 8 || bpp == 24; }

// Rows are padded to 4 bytes: 5 pixels at 24 bits are 120 bits, and (120 + 31) / 32 * 4 gives 16
// bytes.
std::size_t Stride(std::int64_t width, int bpp) { return static_cast<std::size_t>(((width * bpp + 31) / 32) * 4); }

// Reads a BITMAPINFOHEADER or BITMAPCOREHEADER with its colour table. `halveHeight` is for icons, whose
// header counts the AND mask's rows too.
std::optional<DibHeader> ParseDibHeader(std::span<const std::uint8_t> data, bool halveHeight) {
    Reader in(data);
    if (!in.Has(0, 4)) return std::nullopt;
    const std::uint32_t headerSize = in.U32(0);
    DibHeader h;
    std::size_t entrySize = 4;
    std::uint64_t colours = 0;
    if (headerSize == kCoreHeaderSize) {
        if (!in.Has(0, kCoreHeaderSize)) return std::nullopt;
        // The core header has unsigned 16-bit sides, no compression or colour count, and palette
        // entries of 3 bytes instead of 4.
        h.width = in.U16(4);
        h.height = in.U16(6);
        if (in.U16(8) != 1) return std::nullopt;
        h.bitsPerPixel = in.U16(10);
        entrySize = 3;
    } else if (headerSize >= kInfoHeaderSize) {
        // Longer headers start with the same 40 bytes; whatever follows those is skipped, because
        // the palette is looked for at headerSize.
        if (!in.Has(0, headerSize)) return std::nullopt;
        h.width = in.I32(4);
        h.height = in.I32(8);
        if (in.U16(12) != 1) return std::nullopt;
        h.bitsPerPixel = in.U16(14);
        if (in.U32(16) != kBiRgb) return std::nullopt;
        colours = in.U32(32);
    } else {
        return std::nullopt;
    }
    if (!SupportedDepth(h.bitsPerPixel)) return std::nullopt;
    if (h.height < 0) {
        // A negative height means the top row comes first. Icons may not use it, since DecodeIco
        // reads the mask with the bottom row first.
        if (halveHeight || h.height == std::numeric_limits<std::int32_t>::min()) return std::nullopt;
        h.topDown = true;
        h.height = -h.height;
    }
    if (halveHeight) {
        // An icon of 32 rows states 64, colour rows plus mask rows, so an odd count cannot be
        // split.
        if (h.height % 2 != 0) return std::nullopt;
        h.height /= 2;
    }
    // Later code relies on both sides being positive: ReadColourBits divides by the stride, which
    // is then at least 4.
    if (h.width <= 0 || h.height <= 0 || h.width > kMaxDimension || h.height > kMaxDimension ||
        h.width * h.height > kMaxPixels) {
        return std::nullopt;
    }

    if (h.bitsPerPixel <= 8) {
        const std::uint64_t full = 1u << h.bitsPerPixel;
        // A count of 0 stands for the full table, 16 entries at 4 bits. A smaller count is
        // allowed, so pixel indices still have to be checked against the palette.
        if (colours == 0) colours = full;
        if (colours > full) return std::nullopt;
    } else {
        colours = 0;  // a 24-bit image's optional colour table only hints at a palette; the bits are RGB
    }
    const std::size_t paletteOffset = headerSize;
    if (!in.Has(paletteOffset, static_cast<std::size_t>(colours) * entrySize)) return std::nullopt;
    for (std::uint64_t i = 0; i < colours; ++i) {
        const std::size_t at = paletteOffset + static_cast<std::size_t>(i) * entrySize;
        // The file stores blue, green, red: bytes 10 20 30 (hexadecimal) become 0x302010. A fourth
        // byte, where there is one, is ignored.
        h.palette.push_back(static_cast<std::uint32_t>(data[at]) | (static_cast<std::uint32_t>(data[at + 1]) << 8) |
                            (static_cast<std::uint32_t>(data[at + 2]) << 16));
    }
    h.headerAndPaletteSize = paletteOffset + static_cast<std::size_t>(colours) * entrySize;
    return h;
}

// Fills indices and pixels from bits laid out as the header says; `bits` must hold every row.
bool ReadColourBits(const DibHeader& h, std::span<const std::uint8_t> bits, DecodedImage& image) {
    const std::size_t stride = Stride(h.width, h.bitsPerPixel);
    const auto width = static_cast<std::size_t>(h.width);
    const auto height = static_cast<std::size_t>(h.height);
    // Dividing avoids a product of stride and height. With 100 bytes and a stride of 16, six whole
    // rows are present, so a height of 7 is refused.
    if (bits.size() / stride < height) return false;
    image.width = static_cast<int>(h.width);
    image.height = static_cast<int>(h.height);
    image.bitsPerPixel = h.bitsPerPixel;
    image.palette = h.palette;
    image.pixels.resize(width * height);
    // Only paletted images get indices; for 24-bit ones the vector is left alone.
    if (h.bitsPerPixel <= 8) image.indices.resize(width * height);
    for (std::size_t row = 0; row < height; ++row) {
        // Output rows run from the top. In a bottom-up file of 3 rows, output row 0 comes from
        // file row 2.
        const std::size_t fileRow = h.topDown ? row : height - 1 - row;
        const std::uint8_t* src = bits.data() + fileRow * stride;
        for (std::size_t x = 0; x < width; ++x) {
            const std::size_t at = row * width + x;
            if (h.bitsPerPixel == 24) {
                image.pixels[at] = static_cast<std::uint32_t>(src[x * 3]) |
                                   (static_cast<std::uint32_t>(src[x * 3 + 1]) << 8) |
                                   (static_cast<std::uint32_t>(src[x * 3 + 2]) << 16);
                continue;
            }
            const std::size_t bit = x * static_cast<std::size_t>(h.bitsPerPixel);
            // The leftmost pixel sits in the highest bits. At 4 bits, x = 3 starts at bit 12: byte
            // 1 with shift 8 - 4 - 4 = 0, the low nibble.
            const int shift = 8 - h.bitsPerPixel - static_cast<int>(bit % 8);
            const std::uint8_t index =
                static_cast<std::uint8_t>((src[bit / 8] >> shift) & ((1u << h.bitsPerPixel) - 1));
            // A short palette can leave an index without a colour, which fails the whole image.
            // `image` is partly filled by then, so callers have to discard it.
            if (index >= h.palette.size()) return false;
            image.indices[at] = index;
            image.pixels[at] = h.palette[index];
        }
    }
    return true;
}

}  // namespace

std::optional<DecodedImage> DecodeBmp(std::span<const std::uint8_t> file) {
    constexpr std::size_t kFileHeaderSize = 14;
    Reader in(file);
    if (!in.Has(0, kFileHeaderSize) || file[0] != 'B' || file[1] != 'M') return std::nullopt;
    const std::uint32_t bitsOffset = in.U32(10);
    auto header = ParseDibHeader(file.subspan(kFileHeaderSize), false);
    if (!header) return std::nullopt;
    // The parser counts from the start of the DIB header, so the file header is added: 14 + 40 +
    // 64 = 118 for a 4-bit image with 16 colours.
    const std::size_t afterPalette = kFileHeaderSize + header->headerAndPaletteSize;
    // Writers that leave bfOffBits 0 mean "right after the colour table"; an offset into the headers is bogus.
    const std::size_t start = bitsOffset == 0 ? afterPalette : bitsOffset;
    // The upper limit keeps subspan valid; whether enough rows follow is checked by
    // ReadColourBits.
    if (start < afterPalette || start > file.size()) return std::nullopt;
    DecodedImage image;
    if (!ReadColourBits(*header, file.subspan(start), image)) return std::nullopt;
    return image;
}

// Decodes the first image of the directory and ignores any others. Size and depth are taken from
// the image's own DIB header, not from the directory entry.
std::optional<DecodedImage> DecodeIco(std::span<const std::uint8_t> file) {
    constexpr std::size_t kDirSize = 6;
    constexpr std::size_t kEntrySize = 16;
    constexpr std::uint16_t kTypeIcon = 1;
    Reader in(file);
    if (!in.Has(0, kDirSize + kEntrySize)) return std::nullopt;
    if (in.U16(0) != 0 || in.U16(2) != kTypeIcon || in.U16(4) == 0) return std::nullopt;
    const std::uint32_t imageSize = in.U32(kDirSize + 8);
    const std::uint32_t imageOffset = in.U32(kDirSize + 12);
    // The image may not start inside the directory header or the first entry, which end at byte
    // 22.
    if (imageOffset < kDirSize + kEntrySize || !in.Has(imageOffset, imageSize)) return std::nullopt;
    const auto resource = in.Sub(imageOffset, imageSize);

    auto header = ParseDibHeader(resource, true);
    // Only paletted icons are taken, so a decoded icon has indices as well as pixels.
    if (!header || header->bitsPerPixel > 8) return std::nullopt;
    const std::size_t colourSize =
        Stride(header->width, header->bitsPerPixel) * static_cast<std::size_t>(header->height);
    // The mask follows the colour rows, at 1 bit per pixel with its own padding. A 32 x 32 icon at
    // 4 bits has 512 colour bytes (stride 16) and then 128 mask bytes (stride 4).
    const std::size_t maskStride = Stride(header->width, 1);
    const std::size_t maskSize = maskStride * static_cast<std::size_t>(header->height);
    Reader res(resource);
    // The second test adds the offsets only after the first has shown that their sum lies within
    // the resource.
    if (!res.Has(header->headerAndPaletteSize, colourSize) ||
        !res.Has(header->headerAndPaletteSize + colourSize, maskSize)) {
        return std::nullopt;
    }
    DecodedImage image;
    if (!ReadColourBits(*header, resource.subspan(header->headerAndPaletteSize, colourSize), image)) {
        return std::nullopt;
    }
    const std::uint8_t* mask = resource.data() + header->headerAndPaletteSize + colourSize;
    const auto width = static_cast<std::size_t>(image.width);
    const auto height = static_cast<std::size_t>(image.height);
    image.mask.resize(width * height);
    for (std::size_t row = 0; row < height; ++row) {
        const std::uint8_t* src = mask + (height - 1 - row) * maskStride;
        for (std::size_t x = 0; x < width; ++x) {
            // Each mask bit becomes a whole byte, 0 or 1; x = 9 reads byte 1 with shift 6. In an
            // AND mask, 1 marks a pixel where the background is kept.
            image.mask[row * width + x] = static_cast<std::uint8_t>((src[x / 8] >> (7 - x % 8)) & 1);
        }
    }
    return image;
}

}  // namespace win16::gdi
