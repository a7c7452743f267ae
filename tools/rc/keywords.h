// Keywords of the script language, which match in any letter case (names and style names do not).
#pragma once

#include <string_view>

#include "tools/rc/lexer.h"

namespace rc {

bool equalsIgnoringCase(std::string_view a, std::string_view b);
// An identifier spelled `keyword` in any case.
bool isKeyword(const Token& token, std::string_view keyword);
// BEGIN or '{'; END or '}'.
bool isBlockOpen(const Token& token);
bool isBlockClose(const Token& token);

}  // namespace rc
