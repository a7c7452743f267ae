// PNG output of 32-bit pixels: the screen for screenshots and the art's contact sheet, icons with their
// transparency for the desktop. The few chunks of an 8-bit RGB or RGBA image are written here, row by row,
// with the image data deflated by zlib.
#include <zlib.h>

#include <array>
#include <cstdio>
#include <string_view>
#include <vector>

#include "win16/gdi/dib.h"
#include "win16/gdi/dib_png_chunk.h"

namespace win16::gdi {
namespace {

// Encodes 32-bit pixels as a PNG file. Each public function checks its arguments and hands
// WriteRows a callback that fills one row of bytes. WriteRows then puts out the signature, IHDR,
// the compressed rows and IEND, in that order, as a PNG reader expects. ImageData borrows the
// PngFile and sends its output there as IDAT chunks, so it must be finished before IEND is
// written. A failed write is remembered in the PngFile, stops later writes and shows in the result
// of Close.
class PngFile {
public:
    explicit PngFile(const char* path) : file_(std::fopen(path, "wb")) {}
    ~PngFile() {
        // Reached with an open file only when Close() was not called, for example when a row
        // callback throws; Close() nulls file_, so the handle is not closed twice.
        if (file_) std::fclose(file_);
    }
    PngFile(const PngFile&) = delete;
    PngFile& operator=(const PngFile&) = delete;

    bool Open() const { return file_ != nullptr; }

    bool Signature() { return Put(kPngSignature, sizeof kPngSignature); }

    bool Chunk(std::string_view type, const std::uint8_t* data, std::size_t size) {
        // Clearing keeps the capacity, so one IDAT chunk after another reuses the same memory.
        chunk_.clear();
        AppendPngChunk(chunk_, type, {data, size});
        return Put(chunk_.data(), chunk_.size());
    }

    // Flushed and closed: false when anything written was lost.
    bool Close() {
        // Call this once, on an open file. The fclose comes before the test of failed_, so the
        // handle is released even after a failed write, and an error in flushing the last buffered
        // bytes still counts.
        std::FILE* file = file_;
        file_ = nullptr;
        return std::fclose(file) == 0 && !failed_;
    }

private:
    bool Put(const std::uint8_t* data, std::size_t size) {
        // After one short write nothing more goes to the file, so a later success cannot hide the
        // gap.
        failed_ = failed_ || std::fwrite(data, 1, size, file_) != size;
        return !failed_;
    }

    std::FILE* file_;
    bool failed_ = false;
    std::vector<std::uint8_t> chunk_;  // the one being written
};

// Deflates the image rows into IDAT chunks of up to one buffer each.
class ImageData {
public:
    explicit ImageData(PngFile& png) : png_(png) { ok_ = deflateInit(&stream_, 6) == Z_OK; }
    ~ImageData() { deflateEnd(&stream_); }
    ImageData(const ImageData&) = delete;
    ImageData& operator=(const ImageData&) = delete;

    bool Add(const std::uint8_t* data, std::size_t size) { return Deflate(data, size, Z_NO_FLUSH); }
    bool Finish() { return Deflate(nullptr, 0, Z_FINISH); }

private:
    bool Deflate(const std::uint8_t* data, std::size_t size, int flush) {
        if (!ok_) return false;
        // zlib declares next_in without const in its default build; deflate only reads from it.
        stream_.next_in = const_cast<Bytef*>(data);
        stream_.avail_in = static_cast<uInt>(size);
        int result = Z_OK;
        // The body runs at least once, because Finish() comes with no input and still has to drain
        // what zlib holds back.
        do {
            stream_.next_out = buffer_.data() + used_;
            stream_.avail_out = static_cast<uInt>(buffer_.size() - used_);
            result = deflate(&stream_, flush);
            if (result == Z_STREAM_ERROR) return ok_ = false;
            used_ = buffer_.size() - stream_.avail_out;
            // A part-filled buffer waits for the next row, and only the end of the stream sends it
            // out early. 150000 compressed bytes become chunks of 65536, 65536 and 18928. The test
            // for used_ > 0 avoids an empty last chunk.
            if (used_ == buffer_.size() || (flush == Z_FINISH && result == Z_STREAM_END && used_ > 0)) {
                if (!png_.Chunk("IDAT", buffer_.data(), used_)) return ok_ = false;
                used_ = 0;
            }
        } while (stream_.avail_in > 0 || (flush == Z_FINISH && result != Z_STREAM_END));
        return true;
    }

    PngFile& png_;
    // Zeroed before the constructor calls deflateInit, which reads the allocator fields; null
    // there selects zlib's own allocator.
    z_stream stream_{};
    bool ok_ = false;
    std::array<std::uint8_t, 1 << 16> buffer_{};
    std::size_t used_ = 0;
};

// Writes `height` rows of `channels` bytes a pixel (3: RGB, 4: RGBA), each filled by `fillRow`.
template <typename FillRow>
bool WriteRows(const char* path, int width, int height, int channels, FillRow fillRow) {
    PngFile png(path);
    if (!png.Open()) return false;
    std::uint8_t header[13] = {};
    // PNG integers are big-endian: a width of 640 (0x280) is stored as 00 00 02 80.
    for (int i = 0; i < 4; ++i) {
        header[i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(width) >> (24 - 8 * i));
        header[4 + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(height) >> (24 - 8 * i));
    }
    header[8] = 8;  // bits a sample; then colour type 2 (RGB) or 6 (RGBA), deflate, adaptive filters, no interlace
    header[9] = channels == 4 ? 6 : 2;
    bool ok = png.Signature() && png.Chunk("IHDR", header, sizeof header);
    {
        ImageData data(png);
        // Byte 0 stays zero from the vector's construction, since fillRow only gets the address
        // after it. A row of 640 RGB pixels takes 1921 bytes.
        std::vector<std::uint8_t> row(1 + static_cast<std::size_t>(width) * channels);  // filter type 0 first
        for (int y = 0; ok && y < height; ++y) {
            fillRow(y, row.data() + 1);
            ok = data.Add(row.data(), row.size());
        }
        ok = ok && data.Finish();
    }
    ok = ok && png.Chunk("IEND", nullptr, 0);
    // Close() stands first so that it runs even when ok is already false. A failure can leave a
    // partial file at the path.
    return png.Close() && ok;
}

void PutRgb(std::uint32_t pixel, std::uint8_t* out) {
    out[0] = static_cast<std::uint8_t>((pixel >> 16) & 0xFF);
    out[1] = static_cast<std::uint8_t>((pixel >> 8) & 0xFF);
    out[2] = static_cast<std::uint8_t>(pixel & 0xFF);
}

}  // namespace

bool WritePng(const char* path, const std::uint32_t* pixels, int width, int height, int pitch) {
    // The pitch counts pixels, not bytes, and may exceed the width.
    if (!path || !pixels || width <= 0 || height <= 0 || pitch < width) return false;
    return WriteRows(path, width, height, 3, [&](int y, std::uint8_t* row) {
        const std::uint32_t* src = pixels + static_cast<std::size_t>(y) * pitch;
        for (int x = 0; x < width; ++x) PutRgb(src[x], row + x * 3);
    });
}

bool WritePngRows(const char* path, int width, int height, const std::function<void(int, std::uint32_t*)>& rowOf) {
    if (!path || width <= 0 || height <= 0) return false;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width));
    return WriteRows(path, width, height, 3, [&](int y, std::uint8_t* row) {
        // The same buffer serves every row, so rowOf has to set all `width` pixels or those of the
        // row before show through.
        rowOf(y, pixels.data());
        for (int x = 0; x < width; ++x) PutRgb(pixels[x], row + x * 3);
    });
}

bool WritePngWithMask(const char* path, const std::uint32_t* pixels, const std::uint8_t* transparent, int width,
                      int height, int pitch) {
    if (!path || !pixels || !transparent || width <= 0 || height <= 0 || pitch < width) return false;
    return WriteRows(path, width, height, 4, [&](int y, std::uint8_t* row) {
        // The mask has one byte a pixel and shares the pixels' pitch, so one index serves both.
        const std::size_t at = static_cast<std::size_t>(y) * pitch;
        for (int x = 0; x < width; ++x) {
            PutRgb(pixels[at + x], row + x * 4);
            // Any nonzero mask byte gives alpha 0; the colour is written all the same.
            row[x * 4 + 3] = transparent[at + x] ? 0 : 0xFF;
        }
    });
}

}  // namespace win16::gdi
