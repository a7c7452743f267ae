// Child processes of the tests on Windows.
#include "tests/support/child_process.h"

#include <windows.h>

namespace test_support {

namespace {

// Converts in two calls: the first only measures, the second fills. The explicit length keeps a
// terminator out of the count, and empty text gives an empty string.
std::wstring Wide(const std::string& text) {
    const int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
    return wide;
}

// The argument quoted as the C runtime reads it back.
std::wstring Quoted(const std::wstring& arg) {
    std::wstring quoted = L"\"";
    int backslashes = 0;
    for (const wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes count as escapes only before a quote, so a\"b becomes a\\\"b (one doubled,
        // plus one for the quote), while a\b stays as it is.
        quoted.append(static_cast<std::size_t>(c == L'"' ? backslashes * 2 + 1 : backslashes), L'\\');
        backslashes = 0;
        quoted.push_back(c);
    }
    // Doubled because the closing quote follows; otherwise a trailing backslash would escape it.
    quoted.append(static_cast<std::size_t>(backslashes * 2), L'\\');
    return quoted + L"\"";
}

}  // namespace

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments) {
    wchar_t self[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, self, MAX_PATH);
    // A result equal to the buffer size means the path was truncated.
    if (n == 0 || n == MAX_PATH) {
        startError_ = n ? ERROR_INSUFFICIENT_BUFFER : GetLastError();
        return;
    }
    std::wstring path(self, n);
    path = path.substr(0, path.find_last_of(L"\\/") + 1) + Wide(program);
    std::wstring line = Quoted(path);
    for (const std::string& a : arguments) line += L" " + Quoted(Wide(a));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    // CreateProcessW may write to the command line, so it gets the mutable buffer of line.
    if (!CreateProcessW(path.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) {
        startError_ = GetLastError();
        return;
    }
    CloseHandle(info.hThread);
    process_ = info.hProcess;
}

ChildProcess::~ChildProcess() {
    if (!process_) return;
    // If the process has already ended, the terminate fails without effect and the wait returns at
    // once.
    Kill();
    CloseHandle(static_cast<HANDLE>(process_));
}

void ChildProcess::Kill() {
    if (!process_) return;
    TerminateProcess(static_cast<HANDLE>(process_), 9);
    // Termination is asynchronous; waiting ensures the process has ended before the caller goes
    // on.
    WaitForSingleObject(static_cast<HANDLE>(process_), INFINITE);
}

std::optional<int> ChildProcess::Wait(unsigned ms) {
    // A process that never started also gives nullopt.
    if (!process_ || WaitForSingleObject(static_cast<HANDLE>(process_), ms) != WAIT_OBJECT_0) return std::nullopt;
    DWORD code = 0;
    GetExitCodeProcess(static_cast<HANDLE>(process_), &code);
    return static_cast<int>(code);
}

}  // namespace test_support
