// OutputDebugString: one line per call to standard output while tracing is on.
#include <cstdio>
#include <cstring>

#include "win16/kernel/kernel.h"

namespace {

bool debugOutputEnabled = false;

}  // namespace

void win16::SetDebugOutputEnabled(bool enabled) { debugOutputEnabled = enabled; }

bool win16::DebugOutputEnabled() { return debugOutputEnabled; }

void OutputDebugString(LPCSTR lpszOutputString) {
    if (!debugOutputEnabled || !lpszOutputString) return;
    const std::size_t length = std::strlen(lpszOutputString);
    std::fwrite(lpszOutputString, 1, length, stdout);
    if (length == 0 || lpszOutputString[length - 1] != '\n') std::fputc('\n', stdout);
    std::fflush(stdout);
}
