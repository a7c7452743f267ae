// Tokens of a resource script: names, numbers, string literals and punctuation, with their line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "tools/rc/diagnostics.h"

namespace rc {

enum class TokenKind { Identifier, Number, String, Punct, EndOfFile };

struct Token {
    TokenKind kind = TokenKind::EndOfFile;
    std::string text;  // the name, the string's bytes with escapes resolved, or the punctuation
    std::int64_t value = 0;  // of a Number
    SourceLocation where;
    bool startsLine = false;  // first token on its line: how the preprocessor sees directives end
};

// Splits one file into tokens, skipping blanks, // and /* */ comments. Bytes above 0x7F pass through
// string literals unchanged (the scripts are ANSI text).
class Lexer {
public:
    Lexer(std::string fileName, std::string text);

    const Token& peek();
    Token next();
    // The file name of an #include: "name" or <name>, taken verbatim (no escapes), on the current line.
    std::string includeName();
    const std::string& fileName() const { return fileName_; }

private:
    Token scan();
    void skipBlanksAndComments();
    Token scanNumber();
    Token scanString();
    int escape();
    SourceLocation here() const { return {fileName_, line_}; }
    int at(std::size_t offset = 0) const;

    std::string fileName_;
    std::string text_;
    std::size_t pos_ = 0;
    int line_ = 1;
    bool lineStart_ = true;
    std::optional<Token> peeked_;
};

}  // namespace rc
