// The font files the dialog faces are made from: the bitmap Helvetica of xfonts-100dpi in every size found,
// or else DejaVu Sans, which is scalable and rendered without anti-aliasing.
#pragma once

#include <string>
#include <vector>

#include "tools/fontgen/freetype_library.h"

namespace larko::fontgen {

struct FontFile {
    std::string path;
    bool bold = false;
    bool scalable = false;
    int em = 0;  // fixed-size faces: pixels per em and ascender + descender
    int cell = 0;
};

// The directories of a colon-separated list, empty entries left out.
std::vector<std::string> SplitSearchPath(const std::string& list);

// The candidates in `dirs`, in search order: every directory, regular before bold, small sizes first.
std::vector<FontFile> FindFontFiles(FreeTypeLibrary& library, const std::vector<std::string>& dirs);

// The file whose face is nearest to the em and cell asked for, of the weight asked for where there is one
// (the rule GDI applies to the faces made from them); null when `files` is empty.
const FontFile* NearestFile(const std::vector<FontFile>& files, int em, int cell, bool bold);

}  // namespace larko::fontgen
