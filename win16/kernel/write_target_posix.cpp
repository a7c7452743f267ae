// Following a chain of symbolic links to the file that a write replaces.
#include "win16/kernel/write_target.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <vector>

namespace win16 {

namespace {

// As Linux's own limit on the links followed in one path lookup.
constexpr int kMaxLinks = 40;

std::optional<std::string> readLink(const std::string& path, std::size_t sizeHint) {
    std::vector<char> buffer(sizeHint + 2);
    for (;;) {
        const ssize_t n = readlink(path.c_str(), buffer.data(), buffer.size());
        if (n < 0) return std::nullopt;
        if (static_cast<std::size_t>(n) < buffer.size()) return std::string(buffer.data(), static_cast<std::size_t>(n));
        buffer.resize(buffer.size() * 2);  // the link changed under us and grew
    }
}

// Splits a path into its directory and last component; the directory of a bare name is ".".
WriteTarget split(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return {".", path};
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

bool isFileName(std::string_view name) { return !name.empty() && name != "." && name != ".."; }

}  // namespace

std::optional<WriteTarget> ResolveWriteTarget(const std::string& dir, const std::string& name) {
    WriteTarget target{dir, name};
    for (int links = 0;; ++links) {
        if (!isFileName(target.name)) return std::nullopt;
        const std::string path = target.Path();
        struct stat st {};
        if (lstat(path.c_str(), &st) != 0) {
            if (errno == ENOENT) return target;
            return std::nullopt;
        }
        if (!S_ISLNK(st.st_mode)) return target;
        if (links == kMaxLinks || (st.st_uid != geteuid() && st.st_uid != 0)) return std::nullopt;
        const std::optional<std::string> link = readLink(path, static_cast<std::size_t>(st.st_size));
        if (!link || link->empty()) return std::nullopt;
        target = split(link->front() == '/' ? *link : target.dir + "/" + *link);
    }
}

}  // namespace win16
