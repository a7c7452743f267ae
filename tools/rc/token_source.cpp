// A stream of tokens replayed from a list.
#include "tools/rc/token_source.h"

namespace rc {

TokenList::TokenList(std::vector<Token> tokens, SourceLocation end) : tokens_(std::move(tokens)) {
    Token eof;
    eof.kind = TokenKind::EndOfFile;
    eof.where = std::move(end);
    tokens_.push_back(std::move(eof));
}

const Token& TokenList::peek() { return tokens_[pos_]; }

Token TokenList::next() {
    Token t = tokens_[pos_];
    if (pos_ + 1 < tokens_.size()) ++pos_;
    return t;
}

}  // namespace rc
