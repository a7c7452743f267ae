// A fresh, empty Windows directory per test ($LARKO_WINDIR), with helpers to put and read files in it.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/test_environment.h"

class WindowsDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = test_support::MakeTemporaryDirectory("larko-kernel-");
        ASSERT_FALSE(dir_.empty());
        test_support::SetEnv("LARKO_WINDIR", dir_);
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, ignored);
        // Windows keeps a read-only file from being removed.
        for (const auto& entry : std::filesystem::directory_iterator(dir_, ignored))
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_write,
                                         std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(dir_, ignored);
        test_support::UnsetEnv("LARKO_WINDIR");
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
