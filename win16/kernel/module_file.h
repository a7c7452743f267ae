// Where the running program's file is, for GetModuleFileName. Each OS has its own form (module_file_posix.cpp,
// module_file_win32.cpp).
#pragma once

#include <string>

namespace win16 {

// The full path of the running executable in UTF-8, or empty when the OS does not say.
std::string ModuleFilePath();

}  // namespace win16
