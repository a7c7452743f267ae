// Keywords of the script language.
#include "tools/rc/keywords.h"

#include <cctype>

namespace rc {

// Matches words without regard to letter case and uses that to recognise keywords and block
// delimiters in tokens. Characters pass through unsigned char because std::toupper is undefined
// for other negative values than EOF.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool isKeyword(const Token& token, std::string_view keyword) {
    // The kind test keeps a quoted "BEGIN" from counting as the keyword.
    return token.kind == TokenKind::Identifier && equalsIgnoringCase(token.text, keyword);
}

bool isBlockOpen(const Token& token) {
    return isKeyword(token, "BEGIN") || (token.kind == TokenKind::Punct && token.text == "{");
}

bool isBlockClose(const Token& token) {
    return isKeyword(token, "END") || (token.kind == TokenKind::Punct && token.text == "}");
}

}  // namespace rc
