// The running executable on Windows.
#include "win16/kernel/module_file.h"

#include <windows.h>

#include <vector>

#include "win16/kernel/wide_text_win32.h"

// Asks Windows for the path with a buffer that doubles from MAX_PATH until the result is shorter
// than it; a full buffer means truncation.
std::string win16::ModuleFilePath() {
    std::vector<wchar_t> path(MAX_PATH);
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0) return {};
        if (n < path.size()) return Utf8FromWide(std::wstring_view(path.data(), n));
        path.resize(path.size() * 2);
    }
}
