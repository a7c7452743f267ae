// Tokens of a resource script.
#include "tools/rc/lexer.h"

#include <cctype>
#include <cstdio>
#include <string_view>

namespace rc {

namespace {

// Splits script text into tokens on demand, with at most one token of lookahead: peek() scans and
// stores it, next() hands it over or scans afresh. The read position, line count and line-start
// flag move forward together, so a token knows where it begins and whether it is the first on its
// line. includeName() reads raw characters instead and therefore needs the lookahead to be empty.
// Malformed text ends the scan with a CompileError.
bool isNameStart(int c) { return std::isalpha(c) || c == '_'; }
bool isNameChar(int c) { return std::isalnum(c) || c == '_'; }
// End of text (-1) also yields -1, so digit loops stop there without a separate test.
int hexDigit(int c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

constexpr std::string_view kPunctuation = ",|&()-+~{}#";

}  // namespace

Lexer::Lexer(std::string fileName, std::string text) : fileName_(std::move(fileName)), text_(std::move(text)) {}

// Going through unsigned char keeps a 0xFF byte at 255, distinct from the -1 that marks the end.
int Lexer::at(std::size_t offset) const {
    return pos_ + offset < text_.size() ? static_cast<unsigned char>(text_[pos_ + offset]) : -1;
}

// The reference is good only until next() empties the lookahead; copy the token to keep it longer.
const Token& Lexer::peek() {
    if (!peeked_) peeked_ = scan();
    return *peeked_;
}

Token Lexer::next() {
    if (peeked_) {
        Token t = std::move(*peeked_);
        peeked_.reset();
        return t;
    }
    return scan();
}

void Lexer::skipBlanksAndComments() {
    for (;;) {
        const int c = at();
        if (c == '\n') {
            ++line_;
            ++pos_;
            // The flag survives blanks and comments and is cleared in scan(), so an indented token
            // still counts as first on its line.
            lineStart_ = true;
        } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
            ++pos_;
        } else if (c == '/' && at(1) == '/') {
            while (at() != -1 && at() != '\n') ++pos_;
        } else if (c == '/' && at(1) == '*') {
            // Kept for the error, which points at the opening of the comment instead of the end of
            // the file.
            const SourceLocation opened = here();
            pos_ += 2;
            while (!(at() == '*' && at(1) == '/')) {
                if (at() == -1) throw CompileError(opened, "unterminated comment");
                if (at() == '\n') {
                    ++line_;
                    lineStart_ = true;
                }
                ++pos_;
            }
            pos_ += 2;
        } else {
            return;
        }
    }
}

Token Lexer::scan() {
    skipBlanksAndComments();
    // Saved before the flag is cleared and stored at the end, because scanNumber() and
    // scanString() replace the whole token.
    const bool startsLine = lineStart_;
    lineStart_ = false;
    Token token;
    const int c = at();
    // Nothing is consumed at the end, so further calls keep returning EndOfFile.
    if (c == -1) {
        token.kind = TokenKind::EndOfFile;
        token.where = here();
    } else if (isNameStart(c)) {
        token.kind = TokenKind::Identifier;
        token.where = here();
        const std::size_t start = pos_;
        while (isNameChar(at())) ++pos_;
        token.text = text_.substr(start, pos_ - start);
    } else if (std::isdigit(c)) {
        token = scanNumber();
    } else if (c == '"') {
        token = scanString();
    } else if (kPunctuation.find(static_cast<char>(c)) != std::string_view::npos) {
        token.kind = TokenKind::Punct;
        token.where = here();
        token.text = std::string(1, static_cast<char>(c));
        ++pos_;
    } else {
        char shown[8];
        std::snprintf(shown, sizeof shown, std::isprint(c) ? "%c" : "\\x%02X", c);
        throw CompileError(here(), std::string("unexpected character '") + shown + "'");
    }
    token.startsLine = startsLine;
    return token;
}

// Takes the whole run of letters, digits and underscores first, so "12ab" is one bad number rather
// than a number and a name. A leading zero does not mean octal: "010" is 10.
Token Lexer::scanNumber() {
    Token token;
    token.kind = TokenKind::Number;
    token.where = here();
    const std::size_t start = pos_;
    while (isNameChar(at())) ++pos_;
    const std::string spelling = text_.substr(start, pos_ - start);
    std::string_view digits = spelling;
    while (!digits.empty() &&
           (digits.back() == 'L' || digits.back() == 'l' || digits.back() == 'U' || digits.back() == 'u'))
        digits.remove_suffix(1);
    int base = 10;
    if (digits.size() > 1 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        base = 16;
        digits.remove_prefix(2);
    }
    const std::string bad = "bad number '" + spelling + "'";
    // Allows two suffix letters, plus the two prefix characters in hex. "0x1FUL" leaves "1F", and
    // 6 - 2 = 4 passes; "10LLL" drops 3 and fails. A bare "0x" has no digits left.
    if (digits.empty() || spelling.size() - digits.size() > (base == 16 ? 4u : 2u))
        throw CompileError(token.where, bad);
    std::uint64_t value = 0;
    for (const char d : digits) {
        const int v = hexDigit(static_cast<unsigned char>(d));
        if (v < 0 || v >= base) throw CompileError(token.where, bad);
        value = value * static_cast<unsigned>(base) + static_cast<unsigned>(v);
        // Checked after each digit, so the 64-bit value cannot wrap however long the number is.
        if (value > 0xFFFFFFFFu) throw CompileError(token.where, bad + " (does not fit in 32 bits)");
    }
    token.value = static_cast<std::int64_t>(value);
    token.text = spelling;
    return token;
}

// Expects the position just after the backslash and leaves it after the escape.
int Lexer::escape() {
    const SourceLocation where = here();
    const int c = at();
    ++pos_;
    switch (c) {
    case 'n':
        return '\n';
    case 't':
        return '\t';
    case 'r':
        return '\r';
    case 'a':
        return '\a';
    case '\\':
        return '\\';
    case '"':
        return '"';
    case 'x': {
        int value = 0;
        int count = 0;
        // At most two digits are taken, so "\x414" is the byte 0x41 followed by the character 4.
        while (count < 2 && hexDigit(at()) >= 0) {
            value = value * 16 + hexDigit(at());
            ++pos_;
            ++count;
        }
        if (count == 0) throw CompileError(where, "bad escape '\\x' without hex digits");
        return value;
    }
    default:
        if (c >= '0' && c <= '7') {
            int value = c - '0';
            // Up to three digits in all: "\101" goes 1, 8, 65, while "\400" reaches 256 and is
            // refused.
            for (int count = 1; count < 3 && at() >= '0' && at() <= '7'; ++count) {
                value = value * 8 + (at() - '0');
                ++pos_;
            }
            if (value > 0xFF) throw CompileError(where, "octal escape out of range");
            return value;
        }
        // A backslash before a line break does not continue the string.
        if (c == -1 || c == '\n') throw CompileError(where, "unterminated string");
        throw CompileError(where, std::string("unknown escape '\\") + static_cast<char>(c) + "'");
    }
}

Token Lexer::scanString() {
    Token token;
    token.kind = TokenKind::String;
    token.where = here();
    ++pos_;
    for (;;) {
        const int c = at();
        // A string cannot span lines, which is why line_ needs no update in this loop.
        if (c == -1 || c == '\n') throw CompileError(token.where, "unterminated string");
        ++pos_;
        if (c == '"') {
            // A doubled quote stands for one quote character and the string goes on; a single one
            // ends it.
            if (at() != '"') break;
            ++pos_;
            token.text += '"';
        } else if (c == '\\') {
            token.text += static_cast<char>(escape());
        } else {
            token.text += static_cast<char>(c);
        }
    }
    return token;
}

// Must be called before anything peeks past the directive word, since a lookahead would already
// have consumed the name as a token. Backslashes are kept as they are, with no escapes, and
// comments before the name are not skipped.
std::string Lexer::includeName() {
    if (peeked_) throw CompileError(peeked_->where, "internal: include name after lookahead");
    while (at() == ' ' || at() == '\t') ++pos_;
    const SourceLocation where = here();
    const int open = at();
    // The closing character follows from the opening one; 0 marks neither form.
    const int close = open == '"' ? '"' : open == '<' ? '>' : 0;
    if (close == 0) throw CompileError(where, "#include expects \"file\" or <file>");
    ++pos_;
    const std::size_t start = pos_;
    while (at() != close) {
        if (at() == -1 || at() == '\n') throw CompileError(where, "unterminated file name in #include");
        ++pos_;
    }
    std::string name = text_.substr(start, pos_ - start);
    ++pos_;
    if (name.empty()) throw CompileError(where, "empty file name in #include");
    return name;
}

}  // namespace rc
