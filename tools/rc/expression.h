// Numeric and style expressions of a script: numbers, names, | & + - ~, parentheses, and NOT in styles.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "tools/rc/token_source.h"

namespace rc {

// Resolves a name (a #define or a style name) to its value; nullopt when unknown.
using NameLookup = std::function<std::optional<std::int64_t>(const std::string&)>;

class ExpressionEvaluator {
public:
    // `unknownNoun` names what an unknown identifier was taken for in the error ("style name", "name").
    ExpressionEvaluator(TokenSource& tokens, NameLookup lookup, std::string unknownNoun = "name");

    // A numeric expression, ending before the first token that cannot continue it (such as ',').
    std::int64_t numeric();
    // A style: terms joined by '|', each ORed into `defaults`, or, after NOT, cleared from it, left to right.
    std::uint32_t style(std::uint32_t defaults);

private:
    std::int64_t orExpr();
    std::int64_t andExpr();
    std::int64_t additive();
    std::int64_t unary();
    std::int64_t primary();
    bool punct(char c);

    TokenSource& tokens_;
    NameLookup lookup_;
    std::string unknownNoun_;
};

// True for the NOT keyword, in any letter case.
bool isNotKeyword(const Token& token);

}  // namespace rc
