// The running executable on Linux: the kernel's link to it.
#include "win16/kernel/module_file.h"

#include <filesystem>
#include <system_error>

std::string win16::ModuleFilePath() {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : exe.string();
}
