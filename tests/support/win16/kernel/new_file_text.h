// The bytes of a profile file that a write made from nothing, in this build: written here with LF line ends,
// they end in win16::kNewLineEnd (CRLF in the Windows build).
#pragma once

#include <string>
#include <string_view>

#include "win16/kernel/profile_file.h"

namespace test_support {

inline std::string NewFileText(std::string_view lfText) {
    std::string text;
    for (const char c : lfText) {
        if (c == '\n')
            text += win16::kNewLineEnd;
        else
            text += c;
    }
    return text;
}

}  // namespace test_support
