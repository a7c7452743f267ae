// The screen framebuffer: 32-bit pixels 0x00RRGGBB held as square tiles, so that the memory it takes is the
// memory that the picture on it needs. A saver's screen is almost all black: a tile that is all zero holds no
// memory at all, and a tile of few colours (a caught mouse's icon, a dialog's grey face and black text) is
// kept at 4 bits a pixel. Memory thus follows what is drawn, not the size of the screen.
//
// Writers (GDI, and tests that set up a picture) open one tile at a time, write its 32-bit pixels, and close
// it. Whether a tile drawn on is all black again is found out when it is next asked (TileBlack, as every
// presenter asks of what changed) or once a few other tiles have been drawn on since, and it is given back
// then; the other tiles are stored compactly again once they have cooled so. A sprite erased and drawn again
// in one tick is thus looked at once, not twice. Readers never see a tile's storage: every backend reads the
// screen through the scaled picture (win16/backend/scaled_picture.h), which reads rows here, and asks
// TileBlack() where it may send black without reading pixels.
// One thread, as every backend call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

namespace win16::backend {

class TiledScreen {
public:
    static constexpr int kTileSide = 32;  // 32 x 32 pixels of 4 bytes: one page of memory when held whole
    static constexpr int kTilePixels = kTileSide * kTileSide;

    // A screen of `width` x `height` pixels, all black.
    TiledScreen(int width, int height);
    ~TiledScreen();
    TiledScreen(const TiledScreen&) = delete;
    TiledScreen& operator=(const TiledScreen&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    int Columns() const { return columns_; }  // of tiles, over the largest size the screen has had
    int Rows() const { return rows_; }
    // The screen takes another size (an output added or taken away while the saver runs): the pixels keep
    // their places, those beyond a smaller size too, for when it grows again.
    void Resize(int width, int height);

    // Reading. Pixel (x, y) must lie on the surface.
    std::uint32_t Pixel(int x, int y) const;
    // Pixels `left` to `right` of row `y` (all on the surface) into `out`.
    void ReadRow(int y, int left, int right, std::uint32_t* out) const;
    // Whether tile (tx, ty) is all black: nothing there to read. A tile drawn on since it was last asked is
    // looked at now, and given back if it is black: its storage changes, not its picture.
    bool TileBlack(int tx, int ty) const { return Black(Index(tx, ty)); }

    // Writing. OpenTile gives tile (tx, ty)'s pixels, row after row kTileSide apart, its top-left pixel at
    // (tx * kTileSide, ty * kTileSide); pixels beyond the surface's edge may be written and read as any other
    // but never show. The pointer is good until CloseTile(tx, ty), which must follow before any other tile
    // is opened.
    std::uint32_t* OpenTile(int tx, int ty);
    void CloseTile(int tx, int ty);
    // One pixel: a tile opened and closed (for tests and probes; GDI opens tiles itself).
    void SetPixel(int x, int y, std::uint32_t pixel);
    // The few tiles drawn on last are kept whole for a while, as they are likely drawn on again; this stores
    // them compactly now, as they are once drawing has moved on (for tests and measurements).
    void Settle();

    // What the tiles hold now, those drawn on last looked at first, for tests and measurements.
    std::size_t TilesHeld() const;
    std::size_t BytesHeld() const;

private:
    // Drawn: whole, drawn on since it was last found not black.
    enum class Form : std::uint8_t { Black, Packed, Whole, Drawn };
    std::size_t Index(int tx, int ty) const { return static_cast<std::size_t>(ty) * columns_ + tx; }
    // A tile's 32-bit pixels into `out` (kTilePixels of them).
    void Expand(std::size_t index, std::uint32_t* out) const;
    // A whole tile, not black, into a colour table and indices where it has few enough colours.
    void Pack(std::size_t index);
    // Whether tile `index` is black, a Drawn one looked at and given back if so.
    bool Black(std::size_t index) const;
    // A whole tile's memory, all zero, kept for the next tiles opened (up to kSpareTiles of them) or freed.
    void Spare(std::unique_ptr<std::uint32_t[]> tile) const;
    // As many as a sprite's rectangle covers.
    static constexpr std::size_t kSpareTiles = 4;

    int width_, height_, columns_, rows_;
    // One entry a tile, in zeroed memory that the kernel maps as it is first touched: the part of a large
    // screen's tables that no drawing reaches takes no memory (8 bytes a tile, 0.3 MB at 7680 x 4320). A
    // null pointer and Form::Black are all zero bits.
    template <class T>
    class TileTable {
    public:
        explicit TileTable(std::size_t size)
            : size_(size), entries_(static_cast<T*>(std::calloc(size ? size : 1, sizeof(T)))) {
            if (!entries_) throw std::bad_alloc();
        }
        std::size_t size() const { return size_; }
        T& operator[](std::size_t i) const { return entries_.get()[i]; }
        T* begin() const { return entries_.get(); }
        T* end() const { return entries_.get() + size_; }

    private:
        struct Free {
            void operator()(T* p) const { std::free(p); }
        };
        std::size_t size_;
        std::unique_ptr<T, Free> entries_;
    };

    // The storage changes when a tile drawn on is found black, even by a reader: the picture does not.
    TileTable<std::uint32_t*> tiles_;  // each a new[] of its own, owned here; null: black
    TileTable<Form> forms_;
    mutable std::vector<std::unique_ptr<std::uint32_t[]>> spares_;  // all zero
    mutable std::vector<std::size_t> warm_;  // the tiles kept whole as drawn on last, the latest last
};

}  // namespace win16::backend
