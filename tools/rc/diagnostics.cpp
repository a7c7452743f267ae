// Error reporting of the resource compiler.
#include "tools/rc/diagnostics.h"

namespace rc {

// Carries a script position and a reason as an exception; with an empty file name the formatted
// message leaves out the line number too.
CompileError::CompileError(SourceLocation where, const std::string& reason)
    : std::runtime_error(reason), where_(std::move(where)), reason_(reason) {}

std::string CompileError::formatted() const {
    if (where_.file.empty()) return "larko_rc: error: " + reason_;
    return where_.file + ":" + std::to_string(where_.line) + ": error: " + reason_;
}

}  // namespace rc
