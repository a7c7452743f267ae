// The end of the process when the display is gone under it (a lost connection, the saver's window destroyed
// by another program): one line on stderr, then exit code 1 at once. Nothing else runs: destructors and
// exit handlers would talk to the display that is gone. Safe in a signal or an X error handler.
#pragma once

#include <string_view>

namespace win16::backend {

// Writes `line` and a newline to stderr, then ends the process with _exit(1).
[[noreturn]] void ExitWithLine(std::string_view line);

}  // namespace win16::backend
