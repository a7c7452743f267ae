// Hidden files on Windows.
#include "tests/support/win16/kernel/hidden_file_win32.h"

#include <windows.h>

namespace test_support {

// Sets and tests the hidden attribute through the Windows file calls; both functions answer false
// when the attributes cannot be read.
bool MakeHidden(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    // The flag is added to the attributes just read, so a read-only file stays read-only.
    return attributes != INVALID_FILE_ATTRIBUTES &&
           SetFileAttributesA(path.c_str(), attributes | FILE_ATTRIBUTE_HIDDEN);
}

bool IsHidden(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_HIDDEN) != 0;
}

}  // namespace test_support
