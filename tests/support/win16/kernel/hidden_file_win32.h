// The hidden attribute of a file, for the Windows tests of what a rewrite keeps (the kernel tests cannot
// include windows.h beside the platform's own types).
#pragma once

#include <string>

namespace test_support {

bool MakeHidden(const std::string& path);
bool IsHidden(const std::string& path);

}  // namespace test_support
