// The entry's reports on Windows: the standard handle when the process was given one, else a message box.
#include <windows.h>

#include <cstdio>
#include <string>

#include "win16/entry/user_report.h"

namespace win16::entry {

namespace {

// A process started without a console or redirection has no standard handles (or handles to nothing).
bool HasStandardHandle(DWORD which) {
    const HANDLE handle = GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

std::wstring Wide(const std::string& text) {
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
    return wide;
}

void Box(const std::string& text, UINT icon) {
    MessageBoxW(nullptr, Wide(text).c_str(), L"Larko", MB_OK | icon | MB_SETFOREGROUND);
}

}  // namespace

void ReportFailure(const std::string& text) {
    if (HasStandardHandle(STD_ERROR_HANDLE)) {
        std::fprintf(stderr, "larko: %s\n", text.c_str());
        std::fflush(stderr);
    } else {
        Box(text, MB_ICONERROR);
    }
}

void ReportInformation(const std::string& text) {
    if (HasStandardHandle(STD_OUTPUT_HANDLE)) {
        std::fputs(text.c_str(), stdout);
        std::fflush(stdout);
    } else {
        Box(text, MB_ICONINFORMATION);
    }
}

}  // namespace win16::entry
