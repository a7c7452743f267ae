// The entry's reports on Linux: the terminal's standard output and error.
#include "win16/entry/user_report.h"

#include <cstdio>

namespace win16::entry {

void ReportFailure(const std::string& text) { std::fprintf(stderr, "larko: %s\n", text.c_str()); }

void ReportInformation(const std::string& text) { std::fputs(text.c_str(), stdout); }

}  // namespace win16::entry
