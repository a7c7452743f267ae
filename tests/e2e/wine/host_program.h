// What the Wine tests' host programs (preview_host, owner_host) share: they stand in for the screen-saver
// settings of Windows, which keep their windows answering while a saver they started runs.
#pragma once

#include <windows.h>

#include <string>

namespace host_program {

// Dispatches messages for `ms`.
inline void PumpFor(DWORD ms) {
    const DWORD until = GetTickCount() + ms;
    for (;;) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        const auto left = static_cast<LONG>(until - GetTickCount());
        if (left <= 0) return;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(left), QS_ALLINPUT);
    }
}

// A command-line argument (in the ANSI code page) as Windows' wide functions take it.
inline std::wstring Wide(const char* argument) {
    const int n = MultiByteToWideChar(CP_ACP, 0, argument, -1, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n > 0 ? n - 1 : 0), L'\0');
    MultiByteToWideChar(CP_ACP, 0, argument, -1, wide.data(), n);
    return wide;
}

}  // namespace host_program
