// owner_host SCR: what the screen-saver settings of Windows do when they open a saver's settings, as a program
// of its own for the Wine tests. It makes a top-level window, as the settings of Windows have, then starts
// "SCR /c:HWND" and (as older Windows asked to change the password) "SCR /a HWND" with its handle, one after
// the other. Each must show the saver's "Setting" window owned by the host's window; the host then closes it,
// as its Close would be chosen, and the saver must end with exit code 0. Prints what it finds; exit code 0
// when all holds.
#include <windows.h>

#include <cstdio>
#include <string>

#include "tests/e2e/wine/host_program.h"

namespace {

using host_program::PumpFor;

struct Search {
    DWORD process;
    HWND found;
};

// The visible top-level window titled "Setting" of the process, or null.
HWND SettingWindowOf(DWORD process) {
    Search search{process, nullptr};
    EnumWindows(
        [](HWND hwnd, LPARAM param) -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            DWORD owner = 0;
            GetWindowThreadProcessId(hwnd, &owner);
            wchar_t title[32] = {};
            GetWindowTextW(hwnd, title, 32);
            if (owner != s->process || !IsWindowVisible(hwnd) || std::wstring(title) != L"Setting") return TRUE;
            s->found = hwnd;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool Fail(const std::string& what) {
    std::printf("owner_host: %s\n", what.c_str());
    std::fflush(stdout);
    return false;
}

bool Check(const std::wstring& saver, HWND host, const std::wstring& form) {
    const std::string name(form.begin(), form.end());
    std::wstring line = L"\"" + saver + L"\" " + form;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(saver.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return Fail("cannot start the saver with " + name);
    HWND setting = nullptr;
    // Wine may take a while to start a program the first time.
    for (int i = 0; i < 400 && !setting; ++i) {
        if (WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0)
            return Fail(name + ": the saver ended by itself");
        PumpFor(50);
        setting = SettingWindowOf(process.dwProcessId);
    }
    if (!setting) return Fail(name + ": no \"Setting\" window appeared within 20 s");
    const HWND owner = GetWindow(setting, GW_OWNER);
    std::printf("owner_host: %s shows \"Setting\" (%p), owned by %p; the host is %p\n", name.c_str(),
                static_cast<void*>(setting), static_cast<void*>(owner), static_cast<void*>(host));
    if (owner != host) return Fail(name + ": the \"Setting\" window is not owned by the host's window");
    // Closed as a user would close it: once it waits for input.
    WaitForInputIdle(process.hProcess, 10000);
    PumpFor(300);
    PostMessageW(setting, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0)
        return Fail(name + ": the saver still runs 10 s after its settings were closed");
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    if (code != 0) return Fail(name + ": the saver ended with exit code " + std::to_string(code));
    return true;
}

bool Run(const std::wstring& saver) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = L"OwnerHost";
    if (!RegisterClassW(&wc)) return Fail("cannot register the window class");
    const HWND host = CreateWindowExW(0, L"OwnerHost", L"Owner host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 400,
                                      300, nullptr, nullptr, wc.hInstance, nullptr);
    if (!host) return Fail("cannot make the host window");
    PumpFor(300);
    const std::wstring handle = std::to_wstring(reinterpret_cast<UINT_PTR>(host));
    const bool held = Check(saver, host, L"/c:" + handle) && Check(saver, host, L"/a " + handle);
    DestroyWindow(host);
    std::fflush(stdout);
    return held;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: owner_host SAVER.scr\n", stderr);
        return 2;
    }
    return Run(host_program::Wide(argv[1])) ? 0 : 1;
}
