// Text conversion between the OS's UTF-8 and the platform's Windows ANSI character set (Latin-1).
#pragma once

#include <string>
#include <string_view>

namespace win16::backend {

// The characters of `utf8` that Latin-1 can hold, in order; characters beyond U+00FF and malformed
// sequences are dropped.
std::string Utf8ToLatin1(std::string_view utf8);

// Every Latin-1 byte as its UTF-8 encoding (window titles handed to the OS).
std::string Latin1ToUtf8(std::string_view latin1);

}  // namespace win16::backend
