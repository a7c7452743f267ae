// The saver's twenty pictures: which grid each comes from, how the mirrored sprites derive from their
// originals, and their loading into pixel form. Used by larko_art for the resource files and the sheets.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace larko::art {

enum class ArtKind { Sprite, Icon };
enum class Mirror { None, TopToBottom, LeftToRight };

struct ArtEntry {
    int id;
    ArtKind kind;
    int sourceId;  // the drawn grid; equal to id unless the picture is a mirror
    Mirror mirror;
};

constexpr int kSpriteSize = 34;
constexpr int kIconSize = 32;

// Sprites 1001 to 1016 in id order, then icons 206, 207, 205, 100.
std::span<const ArtEntry> Catalogue();

// "sprite_1001", "icon_206": the stem of both the grid (.txt) and the generated file (.bmp, .ico).
std::string Stem(const ArtEntry& entry);
std::string GridPath(const std::string& gridDir, int sourceId, ArtKind kind);
std::string OutputName(const ArtEntry& entry);

// A picture in memory, top row first. Sprites: colour index 0 or 1 in `indices`, `mask` empty. Icons: VGA
// colour index in `indices` (0 where transparent), `mask` 1 where transparent.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> indices;
    std::vector<std::uint8_t> mask;
};

// Reads the entry's grid, checks its size and characters, and applies its mirror. nullopt with `error`.
std::optional<Picture> LoadPicture(const ArtEntry& entry, const std::string& gridDir, std::string& error);

}  // namespace larko::art
