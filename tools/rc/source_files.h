// Finding and reading the files a script names: #include scripts and the .bmp and .ico files of resources.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/rc/diagnostics.h"

namespace rc {

// Resolves names relative to the naming file's directory first, then each -I directory in order, and
// remembers every file read so that the build can list them in a depfile.
class SourceFiles {
public:
    explicit SourceFiles(std::vector<std::filesystem::path> includeDirs);

    // The first existing regular file among the candidates; throws "cannot find" at `where` otherwise.
    std::filesystem::path resolve(const std::string& name, const std::filesystem::path& namingFile,
                                  const SourceLocation& where) const;
    // Reads a whole file and records it as an input. Throws at `where` when it cannot be read.
    std::vector<std::uint8_t> read(const std::filesystem::path& file, const SourceLocation& where);

    const std::vector<std::filesystem::path>& inputs() const { return inputs_; }

private:
    std::vector<std::filesystem::path> includeDirs_;
    std::vector<std::filesystem::path> inputs_;
};

}  // namespace rc
