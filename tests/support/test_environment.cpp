// Environment variables and temporary directories for the tests.
#include "tests/support/test_environment.h"

#include <cstdlib>
#include <filesystem>
#include <random>

namespace test_support {

void SetEnv(const std::string& name, const std::string& value) {
#ifdef _WIN32
    // Also the process's own environment block, which Windows' calls read.
    _putenv_s(name.c_str(), value.c_str());
#else
    setenv(name.c_str(), value.c_str(), 1);
#endif
}

void UnsetEnv(const std::string& name) {
#ifdef _WIN32
    _putenv_s(name.c_str(), "");  // an empty value removes the variable
#else
    unsetenv(name.c_str());
#endif
}

std::string MakeTemporaryDirectory(const std::string& prefix) {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device seed;
    std::mt19937 random(seed());
    std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof kLetters) - 2);
    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) return {};
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = prefix;
        for (int i = 0; i < 8; ++i) name += kLetters[pick(random)];
        const std::filesystem::path dir = base / name;
        // create_directory is false, without error, when the name is taken.
        if (std::filesystem::create_directory(dir, error)) {
            std::filesystem::permissions(dir, std::filesystem::perms::owner_all, error);
            return dir.string();
        }
        if (error) return {};
    }
    return {};
}

}  // namespace test_support
