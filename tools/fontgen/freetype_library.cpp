// FreeType's library handle and sized faces.
#include "tools/fontgen/freetype_library.h"

namespace larko::fontgen {

// Ties FreeType handles to object lifetime: a failed step leaves a null handle, which the bool
// conversions report and the destructors skip. Faces must be destroyed before their library,
// because FT_Done_FreeType also releases the faces still open in it.
FreeTypeLibrary::FreeTypeLibrary() {
    if (FT_Init_FreeType(&library_) != 0) library_ = nullptr;
}

FreeTypeLibrary::~FreeTypeLibrary() {
    if (library_) FT_Done_FreeType(library_);
}

SizedFace::SizedFace(FreeTypeLibrary& library, const std::string& path, bool scalable, int em) {
    if (!library || FT_New_Face(library.get(), path.c_str(), 0, &face_) != 0) {
        face_ = nullptr;
        return;
    }
    // Width 0 tells FreeType to use the height for both directions.
    const bool sized = scalable ? FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(em)) == 0
                                : face_->num_fixed_sizes > 0 && FT_Select_Size(face_, 0) == 0;
    if (!sized) {
        // The face is released here because the destructor skips a null handle.
        FT_Done_Face(face_);
        face_ = nullptr;
    }
}

SizedFace::~SizedFace() {
    if (face_) FT_Done_Face(face_);
}

}  // namespace larko::fontgen
