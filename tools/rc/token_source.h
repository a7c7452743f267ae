// A stream of tokens as the parser and the expression evaluator read it.
#pragma once

#include <cstddef>
#include <vector>

#include "tools/rc/lexer.h"

namespace rc {

class TokenSource {
public:
    virtual ~TokenSource() = default;
    virtual const Token& peek() = 0;
    virtual Token next() = 0;
};

// The tokens of one directive line, replayed for evaluation; ends with an EndOfFile token at `end`.
class TokenList : public TokenSource {
public:
    TokenList(std::vector<Token> tokens, SourceLocation end);
    const Token& peek() override;
    Token next() override;

private:
    std::vector<Token> tokens_;
    std::size_t pos_ = 0;
};

}  // namespace rc
