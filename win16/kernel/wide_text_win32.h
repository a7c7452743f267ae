// UTF-8, the platform's form of paths and names, as the UTF-16 that Windows' own calls take, and back. For the
// Windows forms of KERNEL's files (file_update_win32.cpp and the like).
#pragma once

#include <string>
#include <string_view>

namespace win16 {

// Malformed UTF-8 comes out as U+FFFD, which names no file that exists.
std::wstring WideFromUtf8(std::string_view utf8);
std::string Utf8FromWide(std::wstring_view wide);

}  // namespace win16
