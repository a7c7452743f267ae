// File updates on Windows: reading a small file whole, replacing it by write-flush-rename (or in place, for a
// hard-linked file), and the writers' lock.
#include "win16/kernel/file_update.h"

#include <windows.h>
// Windows' own ReplaceFile is a macro; this file defines the platform's.
#undef ReplaceFile

#include <algorithm>
#include <random>

#include "win16/kernel/busy_wait.h"
#include "win16/kernel/wide_text_win32.h"

namespace win16 {

namespace {

// A temporary file is ".<name>.tmp-" and six random letters and digits.
constexpr std::size_t kRandomLength = 6;

// What a new file takes over of the one it replaces; it is written anew, so it is marked for backup
// (archive) whatever the old one was.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// Readers and writers of ours never keep another from renaming, writing or deleting the file.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

std::string temporaryPrefix(const std::string& name) { return "." + name + ".tmp-"; }

class OwnedHandle {
public:
    explicit OwnedHandle(HANDLE h) : h_(h) {}
    ~OwnedHandle() { Close(); }
    OwnedHandle(const OwnedHandle&) = delete;
    OwnedHandle& operator=(const OwnedHandle&) = delete;
    bool Valid() const { return h_ != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return h_; }
    bool Close() {
        if (!Valid()) return true;
        const bool closed = CloseHandle(h_) != 0;
        h_ = INVALID_HANDLE_VALUE;
        return closed;
    }

private:
    HANDLE h_;
};

bool writeAll(HANDLE h, std::string_view bytes) {
    while (!bytes.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 20));
        DWORD written = 0;
        if (!WriteFile(h, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
        bytes.remove_prefix(written);
    }
    return true;
}

// A regular file on a disk, not a directory, device (CON, NUL, COM1...) or pipe.
bool isRegularFile(HANDLE h, BY_HANDLE_FILE_INFORMATION& info) {
    return GetFileType(h) == FILE_TYPE_DISK && GetFileInformationByHandle(h, &info) &&
           (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::uint64_t fileIndex(const BY_HANDLE_FILE_INFORMATION& info) {
    return (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
}

// Opens the regular file at path for reading. Invalid otherwise, with `missing` set when nothing is there.
HANDLE openRegularFile(const std::string& path, BY_HANDLE_FILE_INFORMATION& info, bool& missing) {
    missing = false;
    const HANDLE h = CreateFileW(WideFromUtf8(path).c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
        return INVALID_HANDLE_VALUE;
    }
    if (!isRegularFile(h, info)) {
        CloseHandle(h);
        return INVALID_HANDLE_VALUE;
    }
    return h;
}

bool readBlocks(HANDLE h, const std::function<bool(std::string_view)>& consume) {
    char buffer[65536];
    for (;;) {
        DWORD n = 0;
        if (!ReadFile(h, buffer, sizeof buffer, &n, nullptr)) return false;
        if (n == 0 || !consume(std::string_view(buffer, n))) return true;
    }
}

// Another program (a virus scanner, an editor saving) may hold the file for a moment without sharing it.
bool moveOver(const std::wstring& from, const std::wstring& to) {
    for (int attempt = 0;; ++attempt) {
        if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
        const DWORD error = GetLastError();
        if (attempt == 10 || (error != ERROR_SHARING_VIOLATION && error != ERROR_ACCESS_DENIED)) return false;
        Sleep(20);
    }
}

// A new file dir/.<name>.tmp-XXXXXX, made here so that no other file is ever opened under that name.
HANDLE createTemporary(const std::string& dir, const std::string& name, std::wstring& tempPath) {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device seed;
    std::mt19937 random(seed());
    std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof kLetters) - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string temp = dir + "/" + temporaryPrefix(name);
        for (std::size_t i = 0; i < kRandomLength; ++i) temp += kLetters[pick(random)];
        tempPath = WideFromUtf8(temp);
        const HANDLE h =
            CreateFileW(tempPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return h;
    }
    return INVALID_HANDLE_VALUE;
}

bool replaceByRename(const std::string& dir, const std::string& name, const FileAttributes& original,
                     std::string_view contents) {
    std::wstring tempPath;
    OwnedHandle temp(createTemporary(dir, name, tempPath));
    if (!temp.Valid()) return false;
    const bool written = writeAll(temp.Get(), contents) && FlushFileBuffers(temp.Get());
    const DWORD kept = original.attributes & kKeptAttributes;
    if (!temp.Close() || !written || (kept && !SetFileAttributesW(tempPath.c_str(), kept | FILE_ATTRIBUTE_ARCHIVE)) ||
        !moveOver(tempPath, WideFromUtf8(dir + "/" + name))) {
        DeleteFileW(tempPath.c_str());
        return false;
    }
    return true;
}

// Sets the file's end at `size`, lengthening or cutting it.
bool setFileSize(HANDLE h, std::size_t size) {
    LARGE_INTEGER end{};
    end.QuadPart = static_cast<LONGLONG>(size);
    return SetFilePointerEx(h, end, nullptr, FILE_BEGIN) && SetEndOfFile(h);
}

// Rewrites the file from the first byte that changes. The room a longer file needs is taken before any byte
// changes (the file lengthened first), so that a full disk fails the write with the file as it was; a write
// that fails all the same puts the old bytes back.
bool rewriteInPlace(const std::string& path, const FileContents& original, std::string_view contents) {
    OwnedHandle file(CreateFileW(WideFromUtf8(path).c_str(), GENERIC_WRITE, kShareAll, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid()) return false;
    BY_HANDLE_FILE_INFORMATION info{};
    // Another program may have put a different file there since it was read.
    if (!isRegularFile(file.Get(), info) || info.dwVolumeSerialNumber != original.attributes.volume ||
        fileIndex(info) != original.attributes.index)
        return false;
    const std::string_view old(original.bytes);
    if (contents.size() > old.size() && !setFileSize(file.Get(), contents.size())) {
        setFileSize(file.Get(), old.size());
        return false;
    }
    std::size_t same = 0;
    while (same < old.size() && same < contents.size() && old[same] == contents[same]) ++same;
    LARGE_INTEGER at{};
    at.QuadPart = static_cast<LONGLONG>(same);
    const bool ok = SetFilePointerEx(file.Get(), at, nullptr, FILE_BEGIN) &&
                    writeAll(file.Get(), contents.substr(same)) && setFileSize(file.Get(), contents.size()) &&
                    FlushFileBuffers(file.Get());
    if (!ok && SetFilePointerEx(file.Get(), at, nullptr, FILE_BEGIN) && writeAll(file.Get(), old.substr(same)) &&
        setFileSize(file.Get(), old.size()))
        FlushFileBuffers(file.Get());
    return file.Close() && ok;
}

}  // namespace

std::optional<FileContents> ReadRegularFile(const std::string& path) {
    FileContents result;
    BY_HANDLE_FILE_INFORMATION info{};
    bool missing = false;
    OwnedHandle file(openRegularFile(path, info, missing));
    if (!file.Valid()) {
        if (missing) return result;
        return std::nullopt;
    }
    const std::uint64_t size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    if (size > kMaxUpdatableFileSize) return std::nullopt;
    result.exists = true;
    result.attributes = {info.dwFileAttributes, info.nNumberOfLinks, info.dwVolumeSerialNumber, fileIndex(info)};
    result.writable = (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) == 0;
    bool tooLarge = false;
    const bool read = readBlocks(file.Get(), [&](std::string_view block) {
        tooLarge = result.bytes.size() + block.size() > kMaxUpdatableFileSize;
        if (!tooLarge) result.bytes.append(block);
        return !tooLarge;
    });
    if (!read || tooLarge) return std::nullopt;
    return result;
}

bool ReadRegularFileInBlocks(const std::string& path, const std::function<bool(std::string_view)>& consume,
                             const std::function<bool(std::uint64_t)>& /*consumeZeros*/) {
    BY_HANDLE_FILE_INFORMATION info{};
    bool missing = false;
    OwnedHandle file(openRegularFile(path, info, missing));
    return file.Valid() && readBlocks(file.Get(), consume);
}

bool ReplaceFile(const std::string& dir, const std::string& name, const FileContents& original,
                 std::string_view contents) {
    if (original.exists && original.attributes.links > 1) return rewriteInPlace(dir + "/" + name, original, contents);
    return replaceByRename(dir, name, original.attributes, contents);
}

void RemoveStaleTemporaries(const std::string& dir, const std::string& name) {
    const std::string prefix = temporaryPrefix(name);
    WIN32_FIND_DATAW found{};
    const HANDLE listing = FindFirstFileW(WideFromUtf8(dir + "/" + prefix + "*").c_str(), &found);
    if (listing == INVALID_HANDLE_VALUE) return;
    do {
        const std::string entryName = Utf8FromWide(found.cFileName);
        if (entryName.size() == prefix.size() + kRandomLength && entryName.starts_with(prefix))
            DeleteFileW(WideFromUtf8(dir + "/" + entryName).c_str());
    } while (FindNextFileW(listing, &found));
    FindClose(listing);
}

// The lock file stays beside the file it guards, so that every writer of that file meets it, and is hidden
// there, as Windows programs keep their bookkeeping out of the user's sight. A lock file left visible by an
// earlier version is hidden too: OPEN_ALWAYS gives no attribute to a file that is there already.
FileLock::FileLock(const std::string& dir, const std::string& lockName) {
    const std::wstring path = WideFromUtf8(dir + "/" + lockName);
    const HANDLE h = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr, OPEN_ALWAYS,
                                 FILE_ATTRIBUTE_HIDDEN, nullptr);
    if (h == INVALID_HANDLE_VALUE) return;
    handle_ = h;
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileInformationByHandle(h, &info) && (info.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN) == 0)
        SetFileAttributesW(path.c_str(), info.dwFileAttributes | FILE_ATTRIBUTE_HIDDEN);
    held_ = RetryWhileBusy(
        [h] {
            OVERLAPPED whole{};
            // One byte at the start stands for the whole file; the lock may lie beyond its end.
            if (LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &whole))
                return TryResult::Done;
            const DWORD error = GetLastError();
            return error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING ? TryResult::Busy : TryResult::Failed;
        },
        kLockWait);
}

FileLock::~FileLock() {
    if (handle_) CloseHandle(static_cast<HANDLE>(handle_));
}

}  // namespace win16
