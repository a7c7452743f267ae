// The preprocessor of resource scripts.
#include "tools/rc/preprocessor.h"

#include <algorithm>

#include "tools/rc/expression.h"
#include "tools/rc/style_names.h"

namespace rc {

namespace {

// Merges nested scripts into one token stream by keeping a stack of open files, each with its own
// lexer and #ifdef state. produce() takes tokens from the top file, hands directives to
// directive(), and drops tokens in branches not taken; an #include pushes a file, and its end pops
// back to the includer. Defines are shared by all files. The depth limit counts the main script,
// so 31 nested includes fit, and it also stops a script that keeps including itself.
constexpr std::size_t kMaxIncludeDepth = 32;

}  // namespace

Preprocessor::Preprocessor(SourceFiles& files, const std::filesystem::path& mainScript) : files_(files) {
    open(mainScript, SourceLocation{});
}

void Preprocessor::open(const std::filesystem::path& path, const SourceLocation& includedFrom) {
    if (stack_.size() >= kMaxIncludeDepth) throw CompileError(includedFrom, "#include nested too deeply");
    const std::vector<std::uint8_t> bytes = files_.read(path, includedFrom);
    OpenFile file;
    file.path = path;
    file.lexer = std::make_unique<Lexer>(path.string(), std::string(bytes.begin(), bytes.end()));
    stack_.push_back(std::move(file));
}

// Separates three cases: an unknown name gives nullopt, a define with a value gives it, and a
// define without one throws, as only #ifdef and #ifndef can use it.
std::optional<std::int64_t> Preprocessor::define(const std::string& name) const {
    const auto found = defines_.find(name);
    if (found == defines_.end()) return std::nullopt;
    if (!found->second.value)
        throw CompileError(found->second.where, "'" + name + "' is defined without a value but used as a number");
    return found->second.value;
}

// Defines come first, so a script can give a platform style name its own value.
std::optional<std::int64_t> Preprocessor::nameValue(const std::string& name) const {
    if (auto value = define(name)) return value;
    return styleValue(name);
}

// Looking at the top file is enough: an #include is followed only while its own file is active.
// With no open #ifdef the answer is true.
bool Preprocessor::active() const {
    const auto& conditions = stack_.back().conditions;
    return std::all_of(conditions.begin(), conditions.end(), [](bool taken) { return taken; });
}

const Token& Preprocessor::peek() {
    if (!peeked_) {
        peeked_ = produce();
        // Read after produce(), which may have pushed or popped files on its way to the token.
        peekedFile_ = stack_.back().path;
    }
    return *peeked_;
}

Token Preprocessor::next() {
    peek();
    Token t = std::move(*peeked_);
    peeked_.reset();
    // Updated only when the token is taken, so looking ahead into another file does not change
    // currentFile().
    tokenFile_ = peekedFile_;
    return t;
}

Token Preprocessor::produce() {
    for (;;) {
        OpenFile& file = stack_.back();
        const Token& t = file.lexer->peek();
        if (t.kind == TokenKind::EndOfFile) {
            // Conditions must close in the file that opened them.
            if (!file.conditions.empty()) throw CompileError(file.conditionStarts.back(), "#ifdef without #endif");
            // The main script is never popped and its end token is not consumed, so the stack
            // keeps a top and further calls give the end again.
            if (stack_.size() == 1) return t;
            stack_.pop_back();
            continue;
        }
        // Tested before active(), because #else and #endif must be seen inside a skipped branch.
        if (t.kind == TokenKind::Punct && t.text == "#" && t.startsLine) {
            const Token hash = file.lexer->next();
            directive(hash);
            continue;
        }
        if (!active()) {
            file.lexer->next();
            continue;
        }
        return file.lexer->next();
    }
}

// Stops at the first token that starts a line and leaves it unread.
std::vector<Token> Preprocessor::restOfLine(Lexer& lexer) {
    std::vector<Token> tokens;
    while (lexer.peek().kind != TokenKind::EndOfFile && !lexer.peek().startsLine) tokens.push_back(lexer.next());
    return tokens;
}

void Preprocessor::directive(const Token& hash) {
    OpenFile& file = stack_.back();
    Lexer& lexer = *file.lexer;
    if (lexer.peek().startsLine || lexer.peek().kind != TokenKind::Identifier)
        throw CompileError(hash.where, "expected a directive name after '#'");
    const Token name = lexer.next();
    const std::string& word = name.text;

    if (word == "ifdef" || word == "ifndef") {
        const std::vector<Token> args = restOfLine(lexer);
        if (args.size() != 1 || args[0].kind != TokenKind::Identifier)
            throw CompileError(name.where, "#" + word + " expects one name");
        const bool defined = defines_.count(args[0].text) != 0;
        // Pushed in skipped branches too, so that each #endif finds its match. The outer false
        // entry keeps active() false whatever the inner one says.
        file.conditions.push_back(word == "ifdef" ? defined : !defined);
        file.conditionStarts.push_back(name.where);
        return;
    }
    if (word == "else" || word == "endif") {
        restOfLine(lexer);
        if (file.conditions.empty()) throw CompileError(name.where, "#" + word + " without #ifdef");
        if (word == "else") {
            file.conditions.back() = !file.conditions.back();
        } else {
            file.conditions.pop_back();
            file.conditionStarts.pop_back();
        }
        return;
    }
    // Conditionals were handled above; other directives in a skipped branch, unknown ones
    // included, have no effect.
    if (!active()) {
        restOfLine(lexer);
        return;
    }

    if (word == "include") {
        // Must come before anything peeks at the lexer again, or the name would be split into
        // ordinary tokens.
        const std::string included = lexer.includeName();
        if (!restOfLine(lexer).empty()) throw CompileError(name.where, "unexpected text after #include file name");
        const std::filesystem::path path = files_.resolve(included, file.path, name.where);
        // Opening may reallocate the stack and leave the file reference dangling, so it is the
        // last step here.
        if (onceFiles_.count(path) == 0) open(path, name.where);
    } else if (word == "define") {
        std::vector<Token> args = restOfLine(lexer);
        if (args.empty() || args[0].kind != TokenKind::Identifier)
            throw CompileError(name.where, "#define expects a name");
        const Token macro = args.front();
        args.erase(args.begin());
        Define def;
        def.where = macro.where;
        if (!args.empty()) {
            // A list of its own keeps the expression from running on into the next line.
            TokenList list(std::move(args), macro.where);
            ExpressionEvaluator evaluator(list, [this](const std::string& n) { return nameValue(n); });
            def.value = evaluator.numeric();
            if (list.peek().kind != TokenKind::EndOfFile)
                throw CompileError(macro.where, "#define of '" + macro.text + "': value is not a numeric constant");
        }
        // Repeating a define with an equal value is accepted: 10 and 10 pass, 10 and 11 do not,
        // nor does 10 after a define without a value.
        const auto existing = defines_.find(macro.text);
        if (existing != defines_.end() && existing->second.value != def.value)
            throw CompileError(macro.where, "'" + macro.text + "' redefined with another value");
        defines_[macro.text] = def;
    } else if (word == "undef") {
        const std::vector<Token> args = restOfLine(lexer);
        if (args.size() != 1 || args[0].kind != TokenKind::Identifier)
            throw CompileError(name.where, "#undef expects one name");
        defines_.erase(args[0].text);
    } else if (word == "pragma") {
        const std::vector<Token> args = restOfLine(lexer);
        if (args.size() == 1 && args[0].kind == TokenKind::Identifier && args[0].text == "once")
            onceFiles_.insert(file.path);
    } else {
        throw CompileError(name.where, "unknown directive '#" + word + "'");
    }
}

}  // namespace rc
