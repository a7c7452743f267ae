// Where a write lands on Windows: at the name itself. Symbolic links there are rare and need a privilege to
// make; a write replaces the link with the file, as Windows' own programs do when they save.
#include "win16/kernel/write_target.h"

#include "win16/kernel/windows_directory.h"

namespace win16 {

std::optional<WriteTarget> ResolveWriteTarget(const std::string& dir, const std::string& name) {
    if (!NamesFileInDirectory(name)) return std::nullopt;
    return WriteTarget{dir, name};
}

}  // namespace win16
