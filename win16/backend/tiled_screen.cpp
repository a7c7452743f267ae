// The screen as tiles: black tiles hold nothing, tiles of up to 16 colours hold a colour table and 4-bit
// indices, others their 32-bit pixels.
#include "win16/backend/tiled_screen.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace win16::backend {

namespace {

constexpr int kPackedColours = 16;
// A packed tile: the colour table, then two pixels a byte (the first in the low nibble).
constexpr std::size_t kPackedWords = kPackedColours + TiledScreen::kTilePixels / 8;
// The tiles last drawn on stay whole, so many of them: the cat's are drawn on every tick, and packing and
// unpacking them each time would cost more than their memory (64 KB at most).
constexpr std::size_t kWarmTiles = 16;

std::uint8_t* Indices(std::uint32_t* packed) { return reinterpret_cast<std::uint8_t*>(packed + kPackedColours); }
const std::uint8_t* Indices(const std::uint32_t* packed) {
    return reinterpret_cast<const std::uint8_t*>(packed + kPackedColours);
}
// Pixel `at` (0 to kTilePixels - 1, row after row) of a packed tile.
std::uint32_t PackedPixel(const std::uint32_t* packed, int at) {
    return packed[(Indices(packed)[at / 2] >> (at % 2 * 4)) & 0xF];
}

// The colour table of `pixels` when it has at most kPackedColours colours; `count` 0 when all are 0, and
// more than kPackedColours when they do not fit.
int ColoursOf(const std::uint32_t* pixels, std::uint32_t* table) {
    int count = 0;
    std::uint32_t last = 0;
    int lastIndex = -1;
    bool anyNonZero = false;
    for (int i = 0; i < TiledScreen::kTilePixels; ++i) {
        const std::uint32_t p = pixels[i];
        anyNonZero = anyNonZero || p != 0;
        if (p == last && lastIndex >= 0) continue;
        int at = 0;
        while (at < count && table[at] != p) ++at;
        if (at == count) {
            if (count == kPackedColours) return kPackedColours + 1;
            table[count++] = p;
        }
        last = p;
        lastIndex = at;
    }
    return anyNonZero ? count : 0;
}

// Whether a whole tile's pixels are all 0, a line of cache at a time: a drawn tile is told at its first
// drawn line.
bool AllZero(const std::uint32_t* pixels) {
    constexpr int kLinePixels = 16;
    for (int i = 0; i < TiledScreen::kTilePixels; i += kLinePixels) {
        std::uint64_t line[kLinePixels / 2];
        std::memcpy(line, pixels + i, sizeof line);
        std::uint64_t any = 0;
        for (const std::uint64_t word : line) any |= word;
        if (any) return false;
    }
    return true;
}

}  // namespace

TiledScreen::TiledScreen(int width, int height)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      columns_((width_ + kTileSide - 1) / kTileSide),
      rows_((height_ + kTileSide - 1) / kTileSide),
      tiles_(static_cast<std::size_t>(columns_) * rows_),
      forms_(tiles_.size()) {}

TiledScreen::~TiledScreen() {
    for (std::uint32_t* tile : tiles_) delete[] tile;
}

void TiledScreen::Resize(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    const int columns = std::max(columns_, (width_ + kTileSide - 1) / kTileSide);
    const int rows = std::max(rows_, (height_ + kTileSide - 1) / kTileSide);
    if (columns == columns_ && rows == rows_) return;
    TileTable<std::uint32_t*> tiles(static_cast<std::size_t>(columns) * rows);
    TileTable<Form> forms(tiles.size());
    auto moved = [&](std::size_t index) {
        return static_cast<std::size_t>(index / columns_) * columns + index % columns_;
    };
    // Only drawn tiles are written, so that the new tables stay untouched where the screen is black.
    for (std::size_t i = 0; i < tiles_.size(); ++i) {
        if (forms_[i] == Form::Black) continue;
        tiles[moved(i)] = tiles_[i];
        forms[moved(i)] = forms_[i];
    }
    for (std::size_t& index : warm_) index = moved(index);
    tiles_ = std::move(tiles);
    forms_ = std::move(forms);
    columns_ = columns;
    rows_ = rows;
}

void TiledScreen::Expand(std::size_t index, std::uint32_t* out) const {
    const std::uint32_t* tile = tiles_[index];
    switch (forms_[index]) {
    case Form::Black:
        std::fill(out, out + kTilePixels, 0u);
        return;
    case Form::Whole:
    case Form::Drawn:
        std::memcpy(out, tile, kTilePixels * 4);
        return;
    case Form::Packed:
        for (int i = 0; i < kTilePixels; ++i) out[i] = PackedPixel(tile, i);
        return;
    }
}

std::uint32_t TiledScreen::Pixel(int x, int y) const {
    const std::size_t index = Index(x / kTileSide, y / kTileSide);
    const std::uint32_t* tile = tiles_[index];
    const int at = (y % kTileSide) * kTileSide + x % kTileSide;
    switch (forms_[index]) {
    case Form::Black:
        return 0;
    case Form::Whole:
    case Form::Drawn:
        return tile[at];
    case Form::Packed:
        return PackedPixel(tile, at);
    }
    return 0;
}

void TiledScreen::ReadRow(int y, int left, int right, std::uint32_t* out) const {
    const int ty = y / kTileSide, row = (y % kTileSide) * kTileSide;
    for (int x = left; x < right;) {
        const int tx = x / kTileSide;
        const int end = std::min(right, (tx + 1) * kTileSide);
        const std::size_t index = Index(tx, ty);
        const std::uint32_t* tile = tiles_[index];
        std::uint32_t* to = out + (x - left);
        const int from = row + x % kTileSide, count = end - x;
        switch (forms_[index]) {
        case Form::Black:
            std::fill(to, to + count, 0u);
            break;
        case Form::Whole:
        case Form::Drawn:
            std::memcpy(to, tile + from, static_cast<std::size_t>(count) * 4);
            break;
        case Form::Packed:
            for (int i = 0; i < count; ++i) to[i] = PackedPixel(tile, from + i);
            break;
        }
        x = end;
    }
}

std::uint32_t* TiledScreen::OpenTile(int tx, int ty) {
    const std::size_t index = Index(tx, ty);
    if (forms_[index] == Form::Whole || forms_[index] == Form::Drawn) return tiles_[index];
    std::unique_ptr<std::uint32_t[]> whole;
    if (!spares_.empty()) {
        whole = std::move(spares_.back());
        spares_.pop_back();
    } else {
        whole = std::make_unique<std::uint32_t[]>(kTilePixels);
    }
    // A spare is all zero already, as a black tile is.
    if (forms_[index] == Form::Packed) Expand(index, whole.get());
    delete[] std::exchange(tiles_[index], whole.release());  // a packed tile's storage, or none
    forms_[index] = Form::Whole;
    return tiles_[index];
}

void TiledScreen::CloseTile(int tx, int ty) {
    const std::size_t index = Index(tx, ty);
    if (forms_[index] != Form::Whole && forms_[index] != Form::Drawn) return;
    forms_[index] = Form::Drawn;
    const auto warm = std::find(warm_.begin(), warm_.end(), index);
    if (warm != warm_.end()) warm_.erase(warm);
    warm_.push_back(index);
    if (warm_.size() > kWarmTiles) {
        const std::size_t coldest = warm_.front();
        warm_.erase(warm_.begin());
        if (!Black(coldest)) Pack(coldest);
    }
}

bool TiledScreen::Black(std::size_t index) const {
    if (forms_[index] != Form::Drawn) return forms_[index] == Form::Black;
    if (!AllZero(tiles_[index])) {
        forms_[index] = Form::Whole;
        return false;
    }
    forms_[index] = Form::Black;
    Spare(std::unique_ptr<std::uint32_t[]>(std::exchange(tiles_[index], nullptr)));
    const auto warm = std::find(warm_.begin(), warm_.end(), index);
    if (warm != warm_.end()) warm_.erase(warm);
    return true;
}

void TiledScreen::Spare(std::unique_ptr<std::uint32_t[]> tile) const {
    if (spares_.size() < kSpareTiles) spares_.push_back(std::move(tile));
}

void TiledScreen::Pack(std::size_t index) {
    std::uint32_t table[kPackedColours];
    const int colours = ColoursOf(tiles_[index], table);
    if (colours == 0 || colours > kPackedColours) return;
    std::unique_ptr<std::uint32_t[]> whole(std::exchange(tiles_[index], nullptr));
    auto packed = std::make_unique<std::uint32_t[]>(kPackedWords);
    std::copy(table, table + colours, packed.get());
    std::uint8_t* indices = Indices(packed.get());
    const std::uint32_t* pixels = whole.get();
    std::uint8_t last = 0;
    for (int i = 0; i < kTilePixels; ++i) {
        if (pixels[i] != table[last]) {
            last = 0;
            while (table[last] != pixels[i]) ++last;
        }
        indices[i / 2] = static_cast<std::uint8_t>(indices[i / 2] | (last << (i % 2 * 4)));
    }
    tiles_[index] = packed.release();
    forms_[index] = Form::Packed;
    if (spares_.size() < kSpareTiles) {
        std::fill(whole.get(), whole.get() + kTilePixels, 0u);
        Spare(std::move(whole));
    }
}

void TiledScreen::Settle() {
    const std::vector<std::size_t> warm = std::move(warm_);
    warm_.clear();
    for (const std::size_t index : warm)
        if (!Black(index)) Pack(index);
}

void TiledScreen::SetPixel(int x, int y, std::uint32_t pixel) {
    const int tx = x / kTileSide, ty = y / kTileSide;
    OpenTile(tx, ty)[(y % kTileSide) * kTileSide + x % kTileSide] = pixel;
    CloseTile(tx, ty);
}

std::size_t TiledScreen::TilesHeld() const {
    for (const std::size_t index : std::vector<std::size_t>(warm_)) Black(index);
    return static_cast<std::size_t>(
        std::count_if(forms_.begin(), forms_.end(), [](Form f) { return f != Form::Black; }));
}

std::size_t TiledScreen::BytesHeld() const {
    for (const std::size_t index : std::vector<std::size_t>(warm_)) Black(index);
    std::size_t bytes = 0;
    for (Form f : forms_) bytes += f == Form::Packed ? kPackedWords * 4 : f == Form::Black ? 0 : kTilePixels * 4;
    return bytes;
}

}  // namespace win16::backend
