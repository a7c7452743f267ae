// An animated picture: whole frames of 0x00RRGGBB pixels, each shown for its delay, played in a loop. What the
// README's animation is drawn as, and what an APNG file is read back as to check it.
#pragma once

#include <cstdint>
#include <vector>

namespace docs_pictures {

struct AnimationFrame {
    std::vector<std::uint32_t> pixels;  // width * height, row after row
    unsigned delayMs = 0;  // how long the frame shows before the next
    friend bool operator==(const AnimationFrame&, const AnimationFrame&) = default;
};

struct Animation {
    int width = 0;
    int height = 0;
    std::vector<AnimationFrame> frames;
};

}  // namespace docs_pictures
