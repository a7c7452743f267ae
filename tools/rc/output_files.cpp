// The compiler's outputs.
#include "tools/rc/output_files.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "tools/rc/diagnostics.h"

namespace rc {

namespace fs = std::filesystem;

namespace {

// Writes the outputs through a temporary file beside the target, renamed over it only once its
// bytes are written, so that a failed write leaves no half-written target. writeIfChanged compares
// before it writes, while writeDepfile writes on each call.
void writeFile(const fs::path& file, const std::string& content) {
    const fs::path temporary = file.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << content;
        // Closing flushes the buffer, so the test below also sees errors that come up only then.
        out.close();
        if (!out) throw CompileError({}, "cannot write '" + temporary.string() + "'");
    }
    std::error_code ec;
    fs::rename(temporary, file, ec);
    if (ec) {
        fs::remove(temporary, ec);
        throw CompileError({}, "cannot write '" + file.string() + "'");
    }
}

std::string escapeForMake(const std::string& path) {
    std::string out;
    for (const char c : path) {
        if (c == ' ' || c == '#' || c == '\\') out += '\\';
        if (c == '$') out += '$';
        out += c;
    }
    return out;
}

}  // namespace

void writeIfChanged(const fs::path& file, const std::string& content) {
    // Binary, as in writeFile, so the comparison is byte for byte; a file that cannot be opened is
    // written anew.
    std::ifstream in(file, std::ios::binary);
    if (in) {
        const std::string existing((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (existing == content) return;
    }
    writeFile(file, content);
}

void writeDepfile(const fs::path& depfile, const fs::path& output, const std::vector<fs::path>& inputs) {
    std::string content = escapeForMake(output.string()) + ":";
    for (const fs::path& input : inputs) content += " \\\n  " + escapeForMake(fs::absolute(input).string());
    content += "\n";
    writeFile(depfile, content);
}

}  // namespace rc
