// Numeric and style expressions of a script.
#include "tools/rc/expression.h"

#include "tools/rc/keywords.h"

namespace rc {

// Evaluates expressions by recursive descent while reading tokens, with no tree in between. Each
// level calls the next tighter one: '|', then '&', then '+' and '-', then the unary signs, then
// numbers, names and parentheses, which start again at '|'. One token of lookahead decides whether
// a level goes on, so the token that ends an expression is left for the caller. Errors leave as
// CompileError.
bool isNotKeyword(const Token& token) { return isKeyword(token, "NOT"); }

ExpressionEvaluator::ExpressionEvaluator(TokenSource& tokens, NameLookup lookup, std::string unknownNoun)
    : tokens_(tokens), lookup_(std::move(lookup)), unknownNoun_(std::move(unknownNoun)) {}

// Consumes the token only on a match, so callers can try one operator after another.
bool ExpressionEvaluator::punct(char c) {
    const Token& t = tokens_.peek();
    if (t.kind != TokenKind::Punct || t.text[0] != c) return false;
    tokens_.next();
    return true;
}

std::int64_t ExpressionEvaluator::numeric() { return orExpr(); }

// Terms are read with andExpr() so that '|' comes back to this loop and NOT can precede any term.
// With defaults 0x50010000, "NOT 0x10000 | 0x2" first clears to 0x50000000, then gives 0x50000002.
std::uint32_t ExpressionEvaluator::style(std::uint32_t defaults) {
    std::uint32_t value = defaults;
    do {
        if (isNotKeyword(tokens_.peek())) {
            tokens_.next();
            value &= ~static_cast<std::uint32_t>(andExpr());
        } else {
            value |= static_cast<std::uint32_t>(andExpr());
        }
    } while (punct('|'));
    return value;
}

std::int64_t ExpressionEvaluator::orExpr() {
    std::int64_t value = andExpr();
    while (punct('|')) value |= andExpr();
    return value;
}

std::int64_t ExpressionEvaluator::andExpr() {
    std::int64_t value = additive();
    while (punct('&')) value &= additive();
    return value;
}

// The loop groups from the left: 10 - 3 + 2 is 9, not 5.
std::int64_t ExpressionEvaluator::additive() {
    std::int64_t value = unary();
    for (;;) {
        if (punct('+'))
            value += unary();
        else if (punct('-'))
            value -= unary();
        else
            return value;
    }
}

std::int64_t ExpressionEvaluator::unary() {
    if (punct('-')) return -unary();
    // The mask keeps the complement within 32 bits: ~0 gives 0xFFFFFFFF rather than -1.
    if (punct('~')) return ~unary() & 0xFFFFFFFF;
    return primary();
}

std::int64_t ExpressionEvaluator::primary() {
    const Token t = tokens_.next();
    if (t.kind == TokenKind::Number) return t.value;
    if (t.kind == TokenKind::Punct && t.text == "(") {
        const std::int64_t value = orExpr();
        if (!punct(')')) throw CompileError(tokens_.peek().where, "expected ')'");
        return value;
    }
    if (t.kind == TokenKind::Identifier) {
        // style() consumes a NOT that begins a term, so one arriving here is misplaced, as in "1 +
        // NOT 2" or inside parentheses.
        if (isNotKeyword(t)) throw CompileError(t.where, "NOT is only allowed in a style");
        if (const auto value = lookup_(t.text)) return *value;
        throw CompileError(t.where, "unknown " + unknownNoun_ + " '" + t.text + "'");
    }
    if (t.kind == TokenKind::EndOfFile) throw CompileError(t.where, "expected a number, found end of file");
    throw CompileError(t.where, "expected a number, found '" + t.text + "'");
}

}  // namespace rc
