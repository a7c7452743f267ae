// Finding and reading the files a script names.
#include "tools/rc/source_files.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

namespace rc {

namespace fs = std::filesystem;

// Turns a name written in a script into an existing path with resolve(), then loads that file
// whole with read(). The list of inputs grows in read() alone, so a path that was resolved but
// never read is not listed.
SourceFiles::SourceFiles(std::vector<fs::path> includeDirs) : includeDirs_(std::move(includeDirs)) {}

fs::path SourceFiles::resolve(const std::string& name, const fs::path& namingFile, const SourceLocation& where) const {
    const fs::path wanted(name);
    std::vector<fs::path> candidates;
    if (wanted.is_absolute()) {
        candidates.push_back(wanted);
    } else {
        candidates.push_back(namingFile.parent_path() / wanted);
        for (const fs::path& dir : includeDirs_) candidates.push_back(dir / wanted);
    }
    for (const fs::path& candidate : candidates) {
        // With an error code, a candidate that cannot be examined counts as no match and the
        // search goes on, where the other overload would throw.
        std::error_code ec;
        if (fs::is_regular_file(candidate, ec)) return candidate.lexically_normal();
    }
    throw CompileError(where, "cannot find file '" + name + "'");
}

std::vector<std::uint8_t> SourceFiles::read(const fs::path& file, const SourceLocation& where) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw CompileError(where, "cannot open file '" + file.string() + "'");
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw CompileError(where, "cannot read file '" + file.string() + "'");
    // Paths are compared as spelled. The normalising in resolve() lets "a/../b.h" and "b.h" count
    // as one input.
    if (std::find(inputs_.begin(), inputs_.end(), file) == inputs_.end()) inputs_.push_back(file);
    return bytes;
}

}  // namespace rc
