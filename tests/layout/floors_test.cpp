// The floors of the house: every project include points to the file's own floor or one below it, so that the
// drawing of the house has no arrow running back up. Read off the sources themselves.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Floor {
    const char* folder;  // sources under it, relative to the project root
    std::vector<std::string> mayInclude;  // path prefixes; the folder itself always
};

// Lowest first. The drivers sit above USER and GDI and reach the platform only through the drivers' contract
// (win16/backend) and the image-file code of GDI; xkb/ is the keyboard translation that drivers share.
const std::vector<Floor> kFloors = {
    {"win16/backend/", {"win16/types.h"}},
    {"win16/kernel/", {"win16/types.h"}},
    {"win16/gdi/", {"win16/types.h", "win16/backend/", "win16/kernel/"}},
    {"win16/user/", {"win16/types.h", "win16/backend/", "win16/kernel/", "win16/gdi/"}},
    {"win16/drivers/", {"win16/types.h", "win16/backend/", "win16/kernel/", "win16/gdi/", "win16/drivers/xkb/"}},
    {"win16/entry/", {"win16/"}},
    {"framework/", {"win16/types.h", "win16/backend/", "win16/kernel/", "win16/gdi/", "win16/user/", "win16/entry/"}},
    {"saver/",
     {"win16/types.h", "win16/backend/", "win16/kernel/", "win16/gdi/", "win16/user/", "win16/entry/", "framework/"}},
};

// The folder that a file's own includes may always reach: a driver's own, else its floor's.
std::string OwnFolder(const std::string& file, const Floor& floor) {
    if (std::string(floor.folder) != "win16/drivers/") return floor.folder;
    const std::size_t end = file.find('/', std::string(floor.folder).size());
    return file.substr(0, end + 1);
}

bool StartsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

// The project's own folders: an include of anything else (a system or generated header) says nothing of floors.
bool ProjectInclude(const std::string& path) {
    for (const char* top : {"win16/", "framework/", "saver/", "tests/", "tools/", "bench/"})
        if (StartsWith(path, top)) return true;
    return false;
}

TEST(Floors, NoIncludeRunsBackUp) {
    const char* root = std::getenv("LARKO_SOURCE_DIR");
    ASSERT_NE(root, nullptr) << "LARKO_SOURCE_DIR is not set";
    const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
    int files = 0;
    for (const Floor& floor : kFloors) {
        const fs::path dir = fs::path(root) / floor.folder;
        ASSERT_TRUE(fs::is_directory(dir)) << dir;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            ++files;
            const std::string file = fs::relative(entry.path(), root).generic_string();
            std::ifstream in(entry.path());
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                std::smatch m;
                if (!std::regex_search(line, m, include) || !ProjectInclude(m[1])) continue;
                const std::string target = m[1];
                bool allowed = StartsWith(target, OwnFolder(file, floor));
                for (const std::string& prefix : floor.mayInclude) allowed = allowed || StartsWith(target, prefix);
                EXPECT_TRUE(allowed) << file << ":" << number << " includes " << target << ", above its floor";
            }
        }
    }
    EXPECT_GT(files, 100) << "the sources were not found under " << root;
}

}  // namespace
