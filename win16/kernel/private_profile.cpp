// The private-profile functions over files in the Windows directory.
//
// NOTES (classic behaviours left out; the saver does not use them):
// - A null section or key (listing sections or keys) and a null key or value (deleting a key or a section):
//   reads give the default, writes return FALSE and change nothing.
// - Names with a directory: the file name must be a plain name inside the Windows directory, so a name with
//   '/' (on Windows also '\' or ':'), "." or ".." or an empty name is refused (reads give the default, writes
//   FALSE).
// - A value that starts with no digit reads as the default, not as 0: a garbled delay must not become a
//   delay of 0.
// - An integer is read from the first 1024 characters of its value, so that a value of gigabytes is not held:
//   a longer run of digits gives what its first 1024 digits give.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "win16/kernel/file_update.h"
#include "win16/kernel/kernel.h"
#include "win16/kernel/profile_file.h"
#include "win16/kernel/windows_directory.h"
#include "win16/kernel/write_target.h"

namespace {

// Enough for any 16-bit number with leading zeros and a trailing comment.
constexpr std::size_t kIntegerTextLimit = 1024;

bool isPlainFileName(LPCSTR name) { return name && win16::NamesFileInDirectory(name); }

// What a look-up gives: whether the file could be read to the answer, and the key's value (its first
// valueLimit bytes, up to a NUL byte) if the file has the key.
struct Lookup {
    bool read = false;
    std::optional<std::string> value;
};

Lookup lookUp(LPCSTR section, LPCSTR entry, LPCSTR fileName, std::size_t valueLimit) {
    if (!section || !entry || !isPlainFileName(fileName)) return {};
    const std::string dir = win16::WindowsDirectoryPath();
    if (dir.empty()) return {};
    // Read as it comes, not whole, in the memory of the names and the value: a file of any size must read (a
    // protected saver's PWProtected among them), and quickly when a sparse file's holes follow the answer.
    win16::ProfileLookup lookup(section, entry, valueLimit);
    Lookup result;
    result.read = win16::ReadRegularFileInBlocks(
        dir + "/" + fileName, [&](std::string_view b) { return lookup.Feed(b); },
        [&](std::uint64_t zeros) { return lookup.FeedZeros(zeros); });
    if (!result.read) return result;
    result.value = lookup.Finish();
    // The caller gets a C string: a NUL byte in the file ends the value.
    if (result.value) result.value->resize(std::min(result.value->size(), result.value->find('\0')));
    return result;
}

SHORT parseInt(const std::optional<std::string>& value, SHORT fallback) {
    if (!value) return fallback;
    std::string_view digits(*value);
    const bool negative = digits.starts_with('-');
    if (negative) digits.remove_prefix(1);
    if (digits.empty() || digits.front() < '0' || digits.front() > '9') return fallback;
    // 16-bit arithmetic, as the original: "40000" wraps to -25536.
    std::uint16_t result = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') break;
        result = static_cast<std::uint16_t>(result * 10u + static_cast<unsigned>(c - '0'));
    }
    if (negative) result = static_cast<std::uint16_t>(0u - result);
    return static_cast<SHORT>(result);
}

int copyString(const std::optional<std::string>& value, LPCSTR lpszDefault, LPSTR lpszReturnBuffer,
               int cbReturnBuffer) {
    const std::string_view text = value ? std::string_view(*value) : std::string_view(lpszDefault ? lpszDefault : "");
    const std::size_t count = std::min(text.size(), static_cast<std::size_t>(cbReturnBuffer - 1));
    std::memcpy(lpszReturnBuffer, text.data(), count);
    lpszReturnBuffer[count] = '\0';
    return static_cast<int>(count);
}

}  // namespace

SHORT GetPrivateProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault, LPCSTR lpszFilename) {
    return parseInt(lookUp(lpszSection, lpszEntry, lpszFilename, kIntegerTextLimit).value,
                    static_cast<SHORT>(nDefault));
}

int GetPrivateProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault, LPSTR lpszReturnBuffer,
                            int cbReturnBuffer, LPCSTR lpszFilename) {
    if (!lpszReturnBuffer || cbReturnBuffer <= 0) return 0;
    const Lookup found = lookUp(lpszSection, lpszEntry, lpszFilename, static_cast<std::size_t>(cbReturnBuffer - 1));
    return copyString(found.value, lpszDefault, lpszReturnBuffer, cbReturnBuffer);
}

namespace win16 {

std::optional<SHORT> ReadProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault, LPCSTR lpszFilename) {
    const Lookup found = lookUp(lpszSection, lpszEntry, lpszFilename, kIntegerTextLimit);
    if (!found.read) return std::nullopt;
    return parseInt(found.value, static_cast<SHORT>(nDefault));
}

bool ReadProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault, LPSTR lpszReturnBuffer,
                       int cbReturnBuffer, LPCSTR lpszFilename) {
    if (!lpszReturnBuffer || cbReturnBuffer <= 0) return false;
    const Lookup found = lookUp(lpszSection, lpszEntry, lpszFilename, static_cast<std::size_t>(cbReturnBuffer - 1));
    if (!found.read) return false;
    copyString(found.value, lpszDefault, lpszReturnBuffer, cbReturnBuffer);
    return true;
}

}  // namespace win16

BOOL WritePrivateProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszString, LPCSTR lpszFilename) {
    if (!lpszSection || !lpszEntry || !lpszString || !isPlainFileName(lpszFilename)) return FALSE;
    if (!win16::ProfileText::CanStore(lpszSection, lpszEntry, lpszString)) return FALSE;
    const std::string dir = win16::WindowsDirectoryPath();
    if (!win16::MakeDirectories(dir)) return FALSE;

    // Writers in other processes wait here, so that no read-change-write loses another's change.
    const std::string name(lpszFilename);
    const win16::FileLock lock(dir, "." + name + ".lock");
    if (!lock.held()) return FALSE;
    // A symbolic link stays a link: the file it names is the one rewritten, in that file's own directory.
    const std::optional<win16::WriteTarget> target = win16::ResolveWriteTarget(dir, name);
    if (!target) return FALSE;
    win16::RemoveStaleTemporaries(target->dir, target->name);
    std::optional<win16::FileContents> file = win16::ReadRegularFile(target->Path());
    if (!file || !file->writable) return FALSE;
    win16::ProfileText text(file->bytes);
    if (!text.SetValue(lpszSection, lpszEntry, lpszString)) return FALSE;
    if (file->exists && text.Text() == file->bytes) return TRUE;
    return win16::ReplaceFile(target->dir, target->name, *file, text.Text()) ? TRUE : FALSE;
}
