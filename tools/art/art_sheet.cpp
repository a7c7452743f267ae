// Contact sheet and screen mock of the art.
#include "tools/art/art_sheet.h"

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "tools/art/art_catalogue.h"
#include "tools/art/art_encode.h"
#include "win16/gdi/dib.h"

namespace larko::art {
namespace {

using win16::gdi::DecodedImage;

// Paints two PNG images of the art on a canvas in memory: a contact sheet and a mock screen. Both
// first load every catalogue picture into a map by id, and give up if one fails. They then paint
// in order, background before picture, because a sprite is combined with what already lies beneath
// it, and save the canvas at the end. The ids written out in the drawing code must exist in the
// catalogue, since a lookup of an absent id throws.
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kLightGrey = 0xC0C0C0;
constexpr std::uint32_t kSheetBackground = 0x30343C;
constexpr std::uint32_t kLabel = 0xE0E0E0;

class Canvas {
public:
    Canvas(int width, int height, std::uint32_t fill)
        : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, fill) {}

    void Fill(int x, int y, int w, int h, std::uint32_t colour) {
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i) Set(i, j, colour);
    }
    // A sprite by XOR, as the saver draws it (SRCINVERT); an icon through its AND mask, as DrawIcon does.
    void Draw(const DecodedImage& image, int x, int y, int scale) {
        for (int j = 0; j < image.height; ++j) {
            for (int i = 0; i < image.width; ++i) {
                const std::size_t at = static_cast<std::size_t>(j) * image.width + i;
                const bool transparent = !image.mask.empty() && image.mask[at];
                for (int sy = 0; sy < scale; ++sy) {
                    for (int sx = 0; sx < scale; ++sx) {
                        const int px = x + i * scale + sx, py = y + j * scale + sy;
                        if (!Inside(px, py)) continue;
                        std::uint32_t& dst = pixels_[static_cast<std::size_t>(py) * width_ + px];
                        if (image.mask.empty())
                            dst ^= image.pixels[at];
                        else if (!transparent)
                            dst = image.pixels[at];
                    }
                }
            }
        }
    }
    // Each digit is 3 cells wide and 5 high, stored row by row, so k % 3 is the column and k / 3
    // the row. Digits start 4 cells apart, which leaves a gap of one: 1001 at scale 2 is 30 pixels
    // wide and 10 high. The value must not be negative, as each character serves as an index into
    // the digits.
    void Number(int value, int x, int y, int scale) {
        static constexpr const char* kDigits[10] = {
            "111101101101111", "010110010010111", "111001111100111", "111001111001111", "101101111001001",
            "111100111001111", "111100111101111", "111001001001001", "111101111101111", "111101111001111"};
        const std::string text = std::to_string(value);
        for (std::size_t c = 0; c < text.size(); ++c) {
            const char* glyph = kDigits[text[c] - '0'];
            for (int k = 0; k < 15; ++k)
                if (glyph[k] == '1')
                    Fill(x + static_cast<int>(c) * 4 * scale + (k % 3) * scale, y + (k / 3) * scale, scale, scale,
                         kLabel);
        }
    }
    bool Save(const std::string& path) const {
        return win16::gdi::WritePng(path.c_str(), pixels_.data(), width_, height_, width_);
    }

private:
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    // Ignores points outside the canvas, so Fill and Number may run over its edges.
    void Set(int x, int y, std::uint32_t c) {
        if (Inside(x, y)) pixels_[static_cast<std::size_t>(y) * width_ + x] = c;
    }
    int width_, height_;
    std::vector<std::uint32_t> pixels_;
};

// Every picture by id, encoded and decoded again.
std::optional<std::map<int, DecodedImage>> LoadAll(const std::string& gridDir, std::string& error) {
    std::map<int, DecodedImage> images;
    for (const ArtEntry& entry : Catalogue()) {
        auto image = LoadAsTheProgramDoes(entry, gridDir, error);
        if (!image) return std::nullopt;
        images.emplace(entry.id, std::move(*image));
    }
    return images;
}

bool Save(const Canvas& canvas, const std::string& path, std::string& error) {
    if (canvas.Save(path)) return true;
    error = path + ": cannot write the PNG";
    return false;
}

}  // namespace

bool WriteContactSheet(const std::string& gridDir, const std::string& pngPath, std::string& error) {
    auto images = LoadAll(gridDir, error);
    if (!images) return false;
    constexpr int kMargin = 12, kCellW = 148, kCellH = 200, kPerRow = 8;
    const int spritesH = 2 * kCellH;
    constexpr int kIconCellW = 4 * 32 + 8;
    const int iconsTop = kMargin + spritesH + kMargin;
    const int iconsH = 2 * 128 + 3 * 8 + 40 + 24;
    // Comes to 1208 x 780 pixels: eight cells of 148 and two margins across; margins, two sprite
    // rows of 200 and an icon area of 344 down.
    Canvas canvas(2 * kMargin + kPerRow * kCellW, iconsTop + iconsH + kMargin, kSheetBackground);

    for (int n = 0; n < 16; ++n) {
        const int id = 1001 + n;
        const int x = kMargin + (n % kPerRow) * kCellW, y = kMargin + (n / kPerRow) * kCellH;
        // A sprite at 4x is 34 * 4 = 136 pixels square and fills this box exactly.
        canvas.Fill(x, y, 136, 136, kBlack);
        canvas.Draw(images->at(id), x, y, 4);
        // The strip is 42 high, the 34 of a sprite at real size with 4 pixels above and below; the
        // number fits under it, within the cell's 200.
        canvas.Fill(x, y + 140, 136, 42, kBlack);
        canvas.Draw(images->at(id), x + 4, y + 144, 1);
        canvas.Number(id, x + 48, y + 186, 2);
    }

    const int ids[4] = {206, 207, 205, 100};
    for (int n = 0; n < 4; ++n) {
        const DecodedImage& icon = images->at(ids[n]);
        // Each icon takes two cells of 136, one for each background, so the four start 272 pixels
        // apart.
        const int x = kMargin + n * 2 * kIconCellW, y = iconsTop;
        for (int bg = 0; bg < 2; ++bg) {
            const std::uint32_t colour = bg == 0 ? kBlack : kLightGrey;
            const int bx = x + bg * kIconCellW;
            canvas.Fill(bx, y, 128, 128, colour);
            canvas.Draw(icon, bx, y, 4);
            // A second 4x block under the first, 8 pixels below its 128.
            canvas.Fill(bx, y + 136, 128, 128, colour);
            if (ids[n] == 207) {
                // The caught mouse where the target was: 207 must hide 206 completely.
                canvas.Draw(images->at(206), bx, y + 136, 4);
                canvas.Draw(icon, bx, y + 136, 4);
            } else {
                canvas.Draw(icon, bx, y + 136, 4);
            }
            canvas.Fill(bx, y + 272, 128, 40, colour);
            canvas.Draw(icon, bx + 4, y + 276, 1);
            canvas.Draw(icon, bx + 48, y + 276, 1);
        }
        canvas.Number(ids[n], x + 110, y + 318, 2);
    }
    return Save(canvas, pngPath, error);
}

bool WriteScreenMock(const std::string& gridDir, const std::string& pngPath, std::string& error) {
    auto images = LoadAll(gridDir, error);
    if (!images) return false;
    Canvas canvas(640, 480, kBlack);
    // A trail of every heading, as the saver leaves the pursuer one step at a time (the sprite is centred on
    // its point, the icons hang from theirs).
    for (int n = 0; n < 16; ++n) {
        // Centres lie 75 pixels apart across and 70 down, more than a sprite's 34, so no two of
        // these are combined. Subtracting 17, half of 34, turns a centre into a top left corner.
        const int cx = 50 + (n % 8) * 75, cy = 60 + (n / 8) * 70;
        canvas.Draw(images->at(1001 + n), cx - 17, cy - 17, 1);
    }
    const struct { int id, x, y; } icons[] = {{207, 70, 250}, {207, 380, 210}, {207, 520, 420}, {206, 300, 330}};
    for (const auto& icon : icons) canvas.Draw(images->at(icon.id), icon.x, icon.y, 1);
    // Centred 30 right and 26 up from a point 8 and 5 pixels into icon 206. The corner falls at
    // (321, 292), so the last row is 325 and the sprite stays clear of the icon, which starts at
    // 330.
    canvas.Draw(images->at(1014), 300 + 8 - 17 + 30, 330 + 5 - 17 - 26, 1);
    canvas.Draw(images->at(1005), 120 - 17, 380 - 17, 1);
    // Only 30 pixels from its neighbour, so columns 133 to 136 belong to both sprites, and where
    // both are white there the result is black.
    canvas.Draw(images->at(1006), 150 - 17, 380 - 17, 1);

    // A small light grey panel with the two dialog icons, as the About box shows them.
    canvas.Fill(420, 300, 180, 80, kLightGrey);
    // Both icons stand 20 pixels in from the panel's sides and top: 440 - 420 on the left, 600 -
    // 580 on the right.
    canvas.Draw(images->at(205), 440, 320, 1);
    canvas.Draw(images->at(100), 548, 320, 1);
    return Save(canvas, pngPath, error);
}

}  // namespace larko::art
