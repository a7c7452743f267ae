// Review renderings of the art: the contact sheet (every picture at 4x and 1x, over black and light grey)
// and a mock of a 640 x 480 saver screen at real size. Both draw what the program loads: the pictures go
// through the .bmp/.ico encoders and the platform's decoders first.
#pragma once

#include <string>

namespace larko::art {

// false with `error` set when a grid is bad or the PNG cannot be written.
bool WriteContactSheet(const std::string& gridDir, const std::string& pngPath, std::string& error);
bool WriteScreenMock(const std::string& gridDir, const std::string& pngPath, std::string& error);

}  // namespace larko::art
