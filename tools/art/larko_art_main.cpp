// larko_art: makes the saver's .bmp and .ico files from the text grids, and the review renderings.
//   larko_art build <grid dir> <out dir>
//   larko_art contact-sheet <grid dir> <out.png>
//   larko_art mock <grid dir> <out.png>
//   larko_art icon-png <grid dir> <icon id> <side in pixels> <out.png>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <string>

#include "tools/art/art_catalogue.h"
#include "tools/art/art_encode.h"
#include "tools/art/art_icon_png.h"
#include "tools/art/art_sheet.h"

namespace {

using namespace larko::art;

// Runs one command from the command line and turns its outcome into an exit code: 0 for success, 1
// for a failed command, 2 for wrong usage. Commands report failure through a false result and a
// shared error text, which main prints. Build works through the catalogue in order and stops at
// the first failure, leaving the files already written in place.
bool Build(const std::string& gridDir, const std::string& outDir, std::string& error) {
    for (const ArtEntry& entry : Catalogue()) {
        auto picture = LoadPicture(entry, gridDir, error);
        if (!picture) return false;
        const auto bytes = EncodeFile(entry, *picture);
        const std::string path = outDir + "/" + OutputName(entry);
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // One test covers opening, writing and flushing, because a stream that failed earlier
        // stays failed. Without the flush, an error in the last buffered bytes would only show up
        // in the destructor, unseen.
        if (!out.flush()) {
            error = path + ": cannot write";
            return false;
        }
    }
    return true;
}

// Accepts the text only if all of it is a number in range: "64" passes, while "64px", "+64" and an
// empty text fail. A minus sign is accepted, so limits on the value are left to the caller.
bool ParseInt(const char* text, int& out) {
    const char* end = text + std::char_traits<char>::length(text);
    const auto [at, ec] = std::from_chars(text, end, out);
    return ec == std::errc() && at == end && at != text;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: larko_art build <grid dir> <out dir>\n"
                 "       larko_art contact-sheet <grid dir> <out.png>\n"
                 "       larko_art mock <grid dir> <out.png>\n"
                 "       larko_art icon-png <grid dir> <icon id> <side in pixels> <out.png>\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string command = argv[1];
    std::string error;
    bool ok = false;
    if (command == "icon-png") {
        int id = 0, size = 0;
        // The count is tested first, so that arguments 3 and 4 are read only when they exist.
        if (argc != 6 || !ParseInt(argv[3], id) || !ParseInt(argv[4], size)) return Usage();
        ok = WriteIconPng(argv[2], id, size, argv[5], error);
    } else {
        // The other commands share one shape, two paths after the name; an unknown name with the
        // right count is caught at the end of the chain.
        if (argc != 4) return Usage();
        if (command == "build")
            ok = Build(argv[2], argv[3], error);
        else if (command == "contact-sheet")
            ok = WriteContactSheet(argv[2], argv[3], error);
        else if (command == "mock")
            ok = WriteScreenMock(argv[2], argv[3], error);
        else
            return Usage();
    }
    if (!ok) {
        std::fprintf(stderr, "larko_art: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
