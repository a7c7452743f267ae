// The catalogue of the saver's pictures and their loading from the grids.
#include "tools/art/art_catalogue.h"

#include <array>

#include "tools/art/art_grid.h"

namespace larko::art {
namespace {

// Turns a catalogue entry into a checked picture in memory. The table pairs each picture with the
// grid it is drawn in; LoadPicture builds that grid's path, reads it, checks its size, translates
// its characters into colour indices and applies the mirror last. A mirrored entry takes its
// source from an unmirrored one, so a single flip is enough and twelve grids serve all twenty
// pictures.
constexpr std::array kCatalogue = {
    ArtEntry{1001, ArtKind::Sprite, 1001, Mirror::None},
    ArtEntry{1002, ArtKind::Sprite, 1002, Mirror::None},
    ArtEntry{1003, ArtKind::Sprite, 1001, Mirror::TopToBottom},
    ArtEntry{1004, ArtKind::Sprite, 1002, Mirror::TopToBottom},
    ArtEntry{1005, ArtKind::Sprite, 1005, Mirror::None},
    ArtEntry{1006, ArtKind::Sprite, 1006, Mirror::None},
    ArtEntry{1007, ArtKind::Sprite, 1005, Mirror::LeftToRight},
    ArtEntry{1008, ArtKind::Sprite, 1006, Mirror::LeftToRight},
    ArtEntry{1009, ArtKind::Sprite, 1009, Mirror::None},
    ArtEntry{1010, ArtKind::Sprite, 1010, Mirror::None},
    ArtEntry{1011, ArtKind::Sprite, 1009, Mirror::LeftToRight},
    ArtEntry{1012, ArtKind::Sprite, 1010, Mirror::LeftToRight},
    ArtEntry{1013, ArtKind::Sprite, 1013, Mirror::None},
    ArtEntry{1014, ArtKind::Sprite, 1014, Mirror::None},
    ArtEntry{1015, ArtKind::Sprite, 1013, Mirror::LeftToRight},
    ArtEntry{1016, ArtKind::Sprite, 1014, Mirror::LeftToRight},
    ArtEntry{206, ArtKind::Icon, 206, Mirror::None},
    ArtEntry{207, ArtKind::Icon, 207, Mirror::None},
    ArtEntry{205, ArtKind::Icon, 205, Mirror::None},
    ArtEntry{100, ArtKind::Icon, 100, Mirror::None},
};

const char* Prefix(ArtKind kind) { return kind == ArtKind::Sprite ? "sprite_" : "icon_"; }

// Fills each target cell from the opposite column or row: at width 34, a left-to-right mirror
// takes x = 0 from column 33. Indices and mask get the same flip, so transparency stays with its
// cell.
void ApplyMirror(Picture& picture, Mirror mirror) {
    const auto flip = [&](std::vector<std::uint8_t>& cells) {
        // A sprite's mask is empty, and the loops below would index past its end.
        if (cells.empty()) return;
        std::vector<std::uint8_t> out(cells.size());
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                const int sx = mirror == Mirror::LeftToRight ? picture.width - 1 - x : x;
                const int sy = mirror == Mirror::TopToBottom ? picture.height - 1 - y : y;
                out[static_cast<std::size_t>(y) * picture.width + x] =
                    cells[static_cast<std::size_t>(sy) * picture.width + sx];
            }
        }
        cells = std::move(out);
    };
    if (mirror == Mirror::None) return;
    flip(picture.indices);
    flip(picture.mask);
}

}  // namespace

std::span<const ArtEntry> Catalogue() { return kCatalogue; }

// Uses the entry's own id, not its source: entry 1003 is written as sprite_1003.bmp although it is
// read from sprite_1001.txt.
std::string Stem(const ArtEntry& entry) { return Prefix(entry.kind) + std::to_string(entry.id); }

std::string GridPath(const std::string& gridDir, int sourceId, ArtKind kind) {
    return gridDir + "/" + Prefix(kind) + std::to_string(sourceId) + ".txt";
}

std::string OutputName(const ArtEntry& entry) {
    return Stem(entry) + (entry.kind == ArtKind::Sprite ? ".bmp" : ".ico");
}

std::optional<Picture> LoadPicture(const ArtEntry& entry, const std::string& gridDir, std::string& error) {
    const std::string path = GridPath(gridDir, entry.sourceId, entry.kind);
    auto grid = ReadGrid(path, error);
    if (!grid) return std::nullopt;
    const int size = entry.kind == ArtKind::Sprite ? kSpriteSize : kIconSize;
    // The row number in the error below and the width and height given to the picture both rely on
    // this exact size.
    if (grid->width != size || grid->height != size) {
        error = path + ": grid is " + std::to_string(grid->width) + "x" + std::to_string(grid->height) + ", expected " +
                std::to_string(size) + "x" + std::to_string(size);
        return std::nullopt;
    }
    Picture picture;
    picture.width = size;
    picture.height = size;
    picture.indices.resize(grid->cells.size());
    if (entry.kind == ArtKind::Icon) picture.mask.resize(grid->cells.size());
    for (std::size_t i = 0; i < grid->cells.size(); ++i) {
        const char cell = grid->cells[i];
        // The row counts picture rows from 1, not lines of the file, because the grid no longer
        // holds its comments and blank lines.
        const auto bad = [&] {
            error = path + ": unknown character '" + std::string(1, cell) + "' in row " + std::to_string(i / size + 1);
        };
        if (entry.kind == ArtKind::Sprite) {
            if (cell != kSpriteWhite && cell != kSpriteBlack) return bad(), std::nullopt;
            picture.indices[i] = cell == kSpriteWhite ? 1 : 0;
            continue;
        }
        const int index = IconColourIndex(cell);
        // This must come before the tests for a negative index, which would otherwise take an
        // unknown character for a transparent cell.
        if (index == -2) return bad(), std::nullopt;
        picture.indices[i] = static_cast<std::uint8_t>(index < 0 ? 0 : index);
        picture.mask[i] = index < 0 ? 1 : 0;
    }
    ApplyMirror(picture, entry.mirror);
    return picture;
}

}  // namespace larko::art
