// PNG chunks, with zlib's CRC.
#include "win16/gdi/dib_png_chunk.h"

#include <zlib.h>

namespace win16::gdi {

namespace {

// Frames data as a PNG chunk at the end of the caller's vector, so that the CRC can run over bytes
// already in place.
void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

}  // namespace

void AppendPngChunk(std::vector<std::uint8_t>& out, std::string_view type, std::span<const std::uint8_t> data) {
    PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
    // The CRC leaves out the length, so it starts here; an empty IEND still has its four letters
    // covered.
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0L, out.data() + typeAt, static_cast<uInt>(out.size() - typeAt));
    PutBigEndian(out, static_cast<std::uint32_t>(crc));
}

}  // namespace win16::gdi
