// Error reporting of the resource compiler: where in which script, and why the build stops.
#pragma once

#include <stdexcept>
#include <string>

namespace rc {

// A place in a script. The file name is the path as the compiler opened it, so that editors can jump to it.
struct SourceLocation {
    std::string file;
    int line = 0;
};

// Thrown at the first error; main() prints it as "file:line: error: reason" and exits with status 1.
class CompileError : public std::runtime_error {
public:
    CompileError(SourceLocation where, const std::string& reason);

    const SourceLocation& where() const { return where_; }
    const std::string& reason() const { return reason_; }
    // "file:line: error: reason", or "larko_rc: error: reason" when no script position applies.
    std::string formatted() const;

private:
    SourceLocation where_;
    std::string reason_;
};

}  // namespace rc
