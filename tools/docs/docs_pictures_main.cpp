// larko_docs_pictures: the README's pictures as the build draws them.
//   larko_docs_pictures draw DIR                      draws every picture into DIR (docs/)
//   larko_docs_pictures check README DOCS DRAW_DIR    draws them into DRAW_DIR and fails, naming each picture
//                                                     and its count of differing pixels, where DOCS is not
//                                                     what the build draws, or the README shows a picture
//                                                     that the build does not draw (not in the Windows
//                                                     build, which has no PNG reader: its pictures are
//                                                     compared by tests/e2e/wine/docs_pictures_test.sh)
//   larko_docs_pictures scene N DIR                   draws the pictures of scene N alone, in this process
//                                                     (what draw starts for each scene on Windows)
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "tools/docs/picture_scenes.h"
#ifndef _WIN32
#include "tools/docs/apng_reader.h"
#include "tools/docs/png_compare.h"
#endif

namespace {

int Usage() {
    std::fputs(
        "usage: larko_docs_pictures draw DIR\n"
        "       larko_docs_pictures check README DOCS_DIR DRAW_DIR\n"
        "       larko_docs_pictures scene N DIR\n",
        stderr);
    return 2;
}

bool Draw(const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::string error;
    if (docs_pictures::DrawPictures(dir, error)) return true;
    std::fprintf(stderr, "larko_docs_pictures: %s\n", error.c_str());
    return false;
}

#ifndef _WIN32
std::optional<docs_pictures::Animation> ReadAnimation(const std::string& path) {
    std::string ignored;  // Difference says which of the two is missing or unreadable
    return docs_pictures::ReadApng(path, ignored);
}

int Check(const std::string& readme, const std::string& docs, const std::string& drawn) {
    if (!Draw(drawn)) return 1;
    int faults = 0;
    const std::vector<std::string> names = docs_pictures::PictureNames();
    for (const std::string& name : names) {
        const std::string difference =
            docs_pictures::IsAnimated(name)
                ? docs_pictures::Difference(ReadAnimation(docs + "/" + name), ReadAnimation(drawn + "/" + name))
                : docs_pictures::Difference(docs_pictures::ReadPng(docs + "/" + name),
                                            docs_pictures::ReadPng(drawn + "/" + name));
        if (difference.empty()) continue;
        std::fprintf(stderr, "docs/%s %s\n", name.c_str(), difference.c_str());
        ++faults;
    }
    std::ifstream in(readme);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", readme.c_str());
        return 1;
    }
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    const std::string link = "(docs/";
    for (std::size_t at = text.find(link); at != std::string::npos; at = text.find(link, at + 1)) {
        const std::size_t start = at + link.size(), end = text.find(')', start);
        if (end == std::string::npos) break;
        const std::string name = text.substr(start, end - start);
        if (!name.ends_with(".png") || std::find(names.begin(), names.end(), name) != names.end()) continue;
        std::fprintf(stderr, "README.md shows docs/%s, which the build does not draw\n", name.c_str());
        ++faults;
    }
    if (faults == 0) return 0;
    std::fputs("cmake --build build --target docs-pictures draws docs/ again\n", stderr);
    return 1;
}
#endif

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "draw" && argc == 3) return Draw(argv[2]) ? 0 : 1;
#ifndef _WIN32
    if (mode == "check" && argc == 5) return Check(argv[2], argv[3], argv[4]);
#endif
    if (mode == "scene" && argc == 4) {
        std::size_t index = 0;
        const std::string_view text = argv[2];
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), index);
        if (ec != std::errc() || end != text.data() + text.size()) return Usage();
        return docs_pictures::DrawScene(index, argv[3]) ? 0 : 1;
    }
    return Usage();
}
