// larko_fontgen: renders the dialog faces at the sizes the platform asks for into GDI's built-in table.
//   larko_fontgen --font-dirs DIR[:DIR...] -o OUT.cpp
// For each of the platform's point sizes, the regular and the bold face that GDI's size rule would pick
// from the font files.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tools/fontgen/face_render.h"
#include "tools/fontgen/font_files.h"
#include "tools/fontgen/table_source.h"
#include "win16/gdi/font_sizes.h"

namespace {

using namespace larko::fontgen;

int Usage() {
    std::fprintf(stderr, "usage: larko_fontgen --font-dirs DIR[:DIR...] -o OUT.cpp\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string dirs, output;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--font-dirs") == 0) {
            dirs = argv[i + 1];
        } else if (std::strcmp(argv[i], "-o") == 0) {
            output = argv[i + 1];
        } else {
            return Usage();
        }
    }
    if (argc % 2 == 0 || dirs.empty() || output.empty()) return Usage();

    FreeTypeLibrary library;
    if (!library) {
        std::fprintf(stderr, "larko_fontgen: FreeType cannot start\n");
        return 1;
    }
    const std::vector<FontFile> files = FindFontFiles(library, SplitSearchPath(dirs));
    if (files.empty()) {
        std::fprintf(stderr, "larko_fontgen: no dialog font in %s (install xfonts-100dpi, or else fonts-dejavu-core)\n",
                     dirs.c_str());
        return 1;
    }
    // (file, em) in the files' search order, so that the table breaks ties in the size rule as the files do.
    std::set<std::pair<std::size_t, int>> wanted;
    for (int p : win16::gdi::kDialogPointSizes)
        for (bool bold : {false, true}) {
            const int em = win16::gdi::EmOfPoints(p);
            const FontFile* file = NearestFile(files, em, win16::gdi::CellOfEm(em), bold);
            wanted.insert({static_cast<std::size_t>(file - files.data()), file->scalable ? em : file->em});
        }
    std::vector<RenderedFace> faces;
    for (const auto& key : wanted) {
        std::string error;
        std::optional<RenderedFace> face = RenderFace(library, files[key.first], key.second, error);
        if (!face) {
            std::fprintf(stderr, "larko_fontgen: %s\n", error.c_str());
            return 1;
        }
        faces.push_back(std::move(*face));
    }
    const std::string source = TableSource(faces);
    std::ofstream out(output, std::ios::binary);
    out << source;
    if (!out.flush()) {
        std::fprintf(stderr, "larko_fontgen: %s: cannot write\n", output.c_str());
        return 1;
    }
    return 0;
}
