// Finding the dialog face's font files and choosing among them.
#include "tools/fontgen/font_files.h"

#include "win16/gdi/font_sizes.h"

namespace larko::fontgen {

// Turns a colon-separated directory list into font candidates and picks the closest one for a
// requested size. Candidates are probed by opening them, and scalable files are tried only when no
// bitmap file opened, so one result never mixes the two kinds. List order matters, because the
// choice keeps the earlier of two equally distant files.
std::vector<std::string> SplitSearchPath(const std::string& list) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // start may equal the size, for an empty list or after a trailing colon; that pass adds
    // nothing and ends the loop.
    while (start <= list.size()) {
        std::size_t end = list.find(':', start);
        if (end == std::string::npos) end = list.size();
        if (end > start) parts.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

std::vector<FontFile> FindFontFiles(FreeTypeLibrary& library, const std::vector<std::string>& dirs) {
    std::vector<FontFile> found;
    for (const std::string& dir : dirs)
        for (const char* weight : {"R", "B"})
            for (const char* size : {"08", "10", "12", "14", "18", "24"}) {
                const std::string path = dir + "/helv" + weight + size + ".pcf.gz";
                SizedFace face(library, path, false, 0);
                if (!face) continue;
                const FT_Size_Metrics& m = face.get()->size->metrics;
                // FreeType metrics are in 1/64 pixel, so ascender 704 and descender -192 give 896
                // >> 6 = 14 pixels.
                found.push_back({path, weight[0] == 'B', false, static_cast<int>(m.y_ppem),
                                 static_cast<int>((m.ascender - m.descender) >> 6)});
            }
    if (!found.empty()) return found;
    for (const std::string& dir : dirs)
        for (bool bold : {false, true}) {
            const std::string path = dir + (bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf");
            // Size 12 only proves that the file opens and scales; em and cell stay 0 because a
            // scalable face has no size of its own.
            if (SizedFace(library, path, true, 12)) found.push_back({path, bold, true, 0, 0});
        }
    return found;
}

// The result points into files, so it is valid only while that vector is alive and unchanged.
const FontFile* NearestFile(const std::vector<FontFile>& files, int em, int cell, bool bold) {
    auto distance = [&](const FontFile& f) {
        return f.scalable ? 0 : win16::gdi::SizeDistance(f.em, f.cell, em, cell);
    };
    const FontFile* best = nullptr;
    for (const FontFile& f : files)
        if (f.bold == bold && (!best || distance(f) < distance(*best))) best = &f;
    // No file has the requested weight, so the nearest of the other weight is taken.
    if (!best)
        for (const FontFile& f : files)
            if (!best || distance(f) < distance(*best)) best = &f;
    return best;
}

}  // namespace larko::fontgen
