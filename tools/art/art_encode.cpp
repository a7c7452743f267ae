// Encoders of the sprite .bmp and icon .ico files.
#include "tools/art/art_encode.h"

#include "tools/art/art_grid.h"

namespace larko::art {
namespace {

// Builds the .bmp and .ico files byte by byte in memory, then can decode them again to give the
// pixels a reader of those files would get. ByteWriter appends little-endian values, so the calls
// must follow the order of the fields in the file. Both encoders compute their sizes first, since
// the headers hold them, then write headers, colour table and packed rows. LoadAsTheProgramDoes
// chains loading, encoding and decoding.
class ByteWriter {
public:
    void U8(unsigned v) { bytes.push_back(static_cast<std::uint8_t>(v)); }
    void U16(unsigned v) {
        U8(v & 0xFF);
        U8((v >> 8) & 0xFF);
    }
    void U32(std::uint32_t v) {
        U16(v & 0xFFFF);
        U16(v >> 16);
    }
    // Blue goes first and a zero byte last, as the colour table wants: 0x800000 becomes 00 00 80
    // 00.
    void Rgbquad(unsigned rgb) {
        U8(rgb & 0xFF);
        U8((rgb >> 8) & 0xFF);
        U8((rgb >> 16) & 0xFF);
        U8(0);
    }
    std::vector<std::uint8_t> bytes;
};

// Bytes per row, rounded up to a multiple of four: 34 pixels at 1 bit give 65 / 32 * 4 = 8, and 32
// pixels at 4 bits give 16.
std::uint32_t Stride(int width, int bpp) { return static_cast<std::uint32_t>((width * bpp + 31) / 32 * 4); }

void InfoHeader(ByteWriter& out, int width, int height, int bpp, std::uint32_t imageSize, std::uint32_t colours) {
    out.U32(40);
    out.U32(static_cast<std::uint32_t>(width));
    out.U32(static_cast<std::uint32_t>(height));
    out.U16(1);
    out.U16(static_cast<unsigned>(bpp));
    out.U32(0);  // BI_RGB
    out.U32(imageSize);
    out.U32(0);
    out.U32(0);
    out.U32(colours);
    out.U32(0);
}

// Rows bottom-up, `bpp` bits per value, most significant bits first.
void PackRows(ByteWriter& out, const std::vector<std::uint8_t>& values, int width, int height, int bpp) {
    const std::uint32_t stride = Stride(width, bpp);
    for (int y = height - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(stride, 0);
        for (int x = 0; x < width; ++x) {
            const unsigned v = values[static_cast<std::size_t>(y) * width + x];
            const int bit = x * bpp;
            // The leftmost pixel takes the highest bits: at 4 bits, x = 2 is shifted by 4 and x =
            // 3 by 0, both into byte 1. A value must fit in bpp bits, or it would spill into its
            // neighbour.
            row[bit / 8] |= static_cast<std::uint8_t>(v << (8 - bpp - bit % 8));
        }
        out.bytes.insert(out.bytes.end(), row.begin(), row.end());
    }
}

}  // namespace

std::vector<std::uint8_t> EncodeSpriteBmp(const Picture& sprite) {
    constexpr std::uint32_t kBitsOffset = 14 + 40 + 2 * 4;
    const std::uint32_t imageSize = Stride(sprite.width, 1) * static_cast<std::uint32_t>(sprite.height);
    ByteWriter out;
    out.U8('B');
    out.U8('M');
    out.U32(kBitsOffset + imageSize);
    out.U32(0);
    out.U32(kBitsOffset);
    InfoHeader(out, sprite.width, sprite.height, 1, imageSize, 2);
    out.Rgbquad(0x000000);
    out.Rgbquad(0xFFFFFF);
    PackRows(out, sprite.indices, sprite.width, sprite.height, 1);
    // A member is not moved implicitly on return, so without the move the whole buffer would be
    // copied.
    return std::move(out.bytes);
}

std::vector<std::uint8_t> EncodeIconIco(const Picture& icon) {
    constexpr std::uint32_t kImageOffset = 6 + 16;
    const std::uint32_t colourSize = Stride(icon.width, 4) * static_cast<std::uint32_t>(icon.height);
    const std::uint32_t maskSize = Stride(icon.width, 1) * static_cast<std::uint32_t>(icon.height);
    // For a 32 x 32 icon this is 40 + 64 + 512 + 128 = 744 bytes, which excludes the 22 bytes of
    // directory before it.
    const std::uint32_t resourceSize = 40 + 16 * 4 + colourSize + maskSize;
    ByteWriter out;
    out.U16(0);
    out.U16(1);  // icon
    out.U16(1);  // one image
    out.U8(static_cast<unsigned>(icon.width));
    out.U8(static_cast<unsigned>(icon.height));
    out.U8(16);
    out.U8(0);
    out.U16(1);
    out.U16(4);
    out.U32(resourceSize);
    out.U32(kImageOffset);
    // The height covers the colour rows and the mask rows together, while the directory entry
    // above gives the visible height. A colour count of 0 means the full 16 for 4 bits.
    InfoHeader(out, icon.width, icon.height * 2, 4, colourSize + maskSize, 0);
    for (unsigned rgb : kVgaPalette) out.Rgbquad(rgb);
    PackRows(out, icon.indices, icon.width, icon.height, 4);
    PackRows(out, icon.mask, icon.width, icon.height, 1);
    return std::move(out.bytes);
}

std::vector<std::uint8_t> EncodeFile(const ArtEntry& entry, const Picture& picture) {
    return entry.kind == ArtKind::Sprite ? EncodeSpriteBmp(picture) : EncodeIconIco(picture);
}

std::optional<win16::gdi::DecodedImage> LoadAsTheProgramDoes(const ArtEntry& entry, const std::string& gridDir,
                                                             std::string& error) {
    auto picture = LoadPicture(entry, gridDir, error);
    if (!picture) return std::nullopt;
    const auto bytes = EncodeFile(entry, *picture);
    auto image = entry.kind == ArtKind::Sprite ? win16::gdi::DecodeBmp(bytes) : win16::gdi::DecodeIco(bytes);
    if (!image) error = Stem(entry) + ": the encoded file does not decode";
    return image;
}

}  // namespace larko::art
