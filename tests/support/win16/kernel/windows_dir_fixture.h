// A fresh, empty Windows directory per test ($LARKO_WINDIR), with helpers to put and read files in it.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

class WindowsDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "larko-kernel-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        setenv("LARKO_WINDIR", dir_.c_str(), 1);
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(dir_, ignored);
        unsetenv("LARKO_WINDIR");
    }

    std::string path(const std::string& name) const { return dir_ + "/" + name; }
    void put(const std::string& name, const std::string& bytes) const {
        std::ofstream(path(name), std::ios::binary) << bytes;
    }
    // A file of comment lines up to about fillerBytes, then tail: a settings file far larger than any real one.
    void putLarge(const std::string& name, std::size_t fillerBytes, const std::string& tail) const {
        std::string block;
        for (int i = 0; i < 10000; ++i) block += "; " + std::string(97, 'x') + "\n";
        std::ofstream out(path(name), std::ios::binary);
        for (std::size_t written = 0; written < fillerBytes; written += block.size()) out << block;
        out << tail;
    }
    std::string contents(const std::string& name) const {
        std::ifstream in(path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::string dir_;
};
