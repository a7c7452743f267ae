// Where the program entry tells the user something before (or instead of) the program: a bad command line, a
// display that cannot be opened, --help and --version. On Linux that is the terminal. A Windows screen saver
// has no console: Windows starts it from the control panel or Explorer with no standard handles, so there the
// text goes to the standard handle when one was given (a console, a file or a pipe, as tests and scripts give
// it) and into a message box otherwise.
#pragma once

#include <string>

namespace win16::entry {

// A failure, in one line without "larko: " (which the terminal's form adds): standard error or an error box.
void ReportFailure(const std::string& text);

// What the user asked for (--help, --version), whole lines: standard output or an information box.
void ReportInformation(const std::string& text);

}  // namespace win16::entry
