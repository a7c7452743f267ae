// FreeType's library handle and a face opened at a size, owned for their lifetime.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

namespace larko::fontgen {

class FreeTypeLibrary {
public:
    FreeTypeLibrary();
    ~FreeTypeLibrary();
    FreeTypeLibrary(const FreeTypeLibrary&) = delete;
    FreeTypeLibrary& operator=(const FreeTypeLibrary&) = delete;
    explicit operator bool() const { return library_ != nullptr; }
    FT_Library get() const { return library_; }

private:
    FT_Library library_ = nullptr;
};

// A face of a font file: a fixed-size face at its first size, a scalable one at `em` pixels.
class SizedFace {
public:
    SizedFace(FreeTypeLibrary& library, const std::string& path, bool scalable, int em);
    ~SizedFace();
    SizedFace(const SizedFace&) = delete;
    SizedFace& operator=(const SizedFace&) = delete;
    explicit operator bool() const { return face_ != nullptr; }
    FT_Face get() const { return face_; }

private:
    FT_Face face_ = nullptr;
};

}  // namespace larko::fontgen
