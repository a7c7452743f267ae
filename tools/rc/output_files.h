// The compiler's outputs: the C++ source, rewritten only when it changes, and the depfile for the build.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace rc {

// Leaves the file (and its time stamp) alone when it already holds `content`, so that an unchanged script
// compiles nothing further; otherwise replaces it through a temporary file. Throws CompileError on failure.
void writeIfChanged(const std::filesystem::path& file, const std::string& content);

// A Makefile-style depfile naming every script and binary file read, so that editing an included script or
// a .bmp re-runs the compiler.
void writeDepfile(const std::filesystem::path& depfile, const std::filesystem::path& output,
                  const std::vector<std::filesystem::path>& inputs);

}  // namespace rc
