// The README's pictures and how each is drawn: the program itself (this saver's application object) run in
// memory on the headless backend and driven through the real input path, as a user gets there, and the art's
// contact sheet. Each scene runs in a process of its own, so that each starts from a fresh platform, as the
// program does.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace docs_pictures {

// The file names, as in docs/, of every picture drawn.
std::vector<std::string> PictureNames();

// Whether the picture of that name is an animation (an APNG, whose every frame counts).
bool IsAnimated(const std::string& name);

// Draws every picture into `dir`, which exists, each scene in a process of its own. false with `error` naming
// the pictures that failed.
bool DrawPictures(const std::string& dir, std::string& error);

// Draws the pictures of one scene into `dir` in this process, which has drawn nothing before: what the
// process of its own runs (on Windows this program started again, `larko_docs_pictures scene N DIR`).
bool DrawScene(std::size_t index, const std::string& dir);

}  // namespace docs_pictures
