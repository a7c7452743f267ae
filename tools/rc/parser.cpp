// The statements of a resource script.
#include "tools/rc/parser.h"

#include <array>
#include <cctype>
#include <string_view>

#include "tools/rc/binary_formats.h"
#include "tools/rc/control_statements.h"
#include "tools/rc/expression.h"
#include "tools/rc/keywords.h"
#include "win16/user/user.h"

namespace rc {

namespace {

// Memory and load options of the 16-bit loader: accepted and of no meaning here.
constexpr std::array<std::string_view, 9> kLoadOptions = {"DISCARDABLE", "MOVEABLE",   "FIXED",  "PURE",     "IMPURE",
                                                          "PRELOAD",     "LOADONCALL", "SHARED", "NONSHARED"};

// Stands only when a DIALOG has no STYLE statement; a STYLE replaces it instead of adding to it.
constexpr std::uint32_t kDefaultDialogStyle = WS_POPUP | WS_BORDER | WS_SYSMENU;

std::string describe(const Token& t) {
    switch (t.kind) {
    case TokenKind::EndOfFile:
        return "end of file";
    case TokenKind::String:
        return "a string";
    default:
        return "'" + t.text + "'";
    }
}

// The cast to unsigned char matters for bytes above 0x7F: toupper is undefined for negative values
// other than EOF.
std::string upperCase(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

Parser::Parser(Preprocessor& tokens, SourceFiles& files) : tokens_(tokens), files_(files) {}

// Looks one token ahead to choose the statement: STRINGTABLE stands alone, while the others start
// with an id followed by their type. Each statement method consumes its own tokens to the end, so
// the loop is back at a statement start every time. The result is moved out of the parser, so
// parse() serves one call.
Script Parser::parse() {
    for (;;) {
        const Token& t = tokens_.peek();
        if (t.kind == TokenKind::EndOfFile) break;
        if (isKeyword(t, "STRINGTABLE")) {
            tokens_.next();
            stringTable();
            continue;
        }
        // A name in this place can only be an id from a #define. Testing it here reports a
        // misspelt statement as an unknown keyword, before the expression code sees it. Style
        // names do not count, as define() does not look them up.
        if (t.kind == TokenKind::Identifier && !tokens_.define(t.text))
            throw CompileError(t.where, "unknown keyword '" + t.text + "'");
        if (t.kind != TokenKind::Number && t.kind != TokenKind::Identifier)
            throw CompileError(t.where, "expected a resource statement, found " + describe(t));
        // Copied because t refers to the preprocessor's lookahead token, which resourceId
        // consumes.
        const SourceLocation where = t.where;
        const std::uint16_t id = resourceId("resource id");
        const Token type = tokens_.next();
        if (isKeyword(type, "DIALOG"))
            dialog(id, where);
        else if (isKeyword(type, "BITMAP"))
            binary(id, where, false);
        else if (isKeyword(type, "ICON"))
            binary(id, where, true);
        else if (type.kind == TokenKind::Identifier)
            throw CompileError(type.where, "unknown resource type '" + type.text + "'");
        else
            throw CompileError(type.where, "expected a resource type, found " + describe(type));
    }
    return std::move(script_);
}

// Reads entries of id, optional comma and quoted text up to the closing token, which stays in the
// stream until after the loop.
void Parser::stringTable() {
    skipLoadOptions();
    const SourceLocation opened = tokens_.peek().where;
    blockOpen("STRINGTABLE");
    for (;;) {
        const Token& t = tokens_.peek();
        if (isBlockClose(t)) break;
        if (t.kind == TokenKind::EndOfFile) missingEnd(opened);
        StringEntry entry;
        entry.where = t.where;
        entry.id = resourceId("string id");
        optionalComma();
        entry.text = string("string table text");
        // stringIds_ lasts for the whole parse, so an id repeated in a second STRINGTABLE is a
        // duplicate too.
        claim(stringIds_, entry.id, entry.where, "string");
        script_.strings.push_back(std::move(entry));
    }
    tokens_.next();
}

// Works in two passes over the token stream: the header statements, in any order, up to BEGIN,
// then the controls up to END. A header statement given twice overrides the earlier one.
void Parser::dialog(std::uint16_t id, const SourceLocation& where) {
    claim(dialogIds_, id, where, "dialog");
    DialogEntry d;
    d.id = id;
    d.where = where;
    skipLoadOptions();
    d.x = coordinate();
    comma();
    d.y = coordinate();
    comma();
    d.cx = coordinate();
    comma();
    d.cy = coordinate();

    // Optional, so that an explicit STYLE of 0 differs from having no STYLE at all.
    std::optional<std::uint32_t> style;
    bool captioned = false;
    for (;;) {
        const Token& t = tokens_.peek();
        if (isBlockOpen(t)) break;
        if (t.kind == TokenKind::EndOfFile) throw CompileError(t.where, "missing BEGIN of DIALOG");
        const Token statement = tokens_.next();
        if (isKeyword(statement, "STYLE")) {
            style = this->style(0);
        } else if (isKeyword(statement, "CAPTION")) {
            d.caption = string("CAPTION text");
            captioned = true;
        } else if (isKeyword(statement, "FONT")) {
            // The lower limit of 1 keeps 0 free to mean that there is no FONT, which the
            // DS_SETFONT test relies on.
            d.fontPointSize = static_cast<std::uint16_t>(numberIn(1, 0xFFFF, "font point size"));
            comma();
            d.fontName = string("font name");
        } else if (statement.kind == TokenKind::Identifier) {
            throw CompileError(statement.where, "unknown keyword '" + statement.text + "' in DIALOG");
        } else {
            throw CompileError(statement.where, "expected BEGIN of DIALOG, found " + describe(statement));
        }
    }
    // The style is settled only after the header loop, so a STYLE after CAPTION or FONT cannot
    // drop the flags they add. The captioned flag, not the text, decides, so CAPTION "" still
    // brings a title bar.
    d.style = style.value_or(kDefaultDialogStyle);
    // As the classic compiler does: a caption brings its title bar, a font the flag that announces it.
    if (captioned) d.style |= WS_CAPTION;
    if (d.fontPointSize != 0) d.style |= DS_SETFONT;

    // The header loop left BEGIN unread, so this consumes it and keeps its place for a missing END
    // message.
    const SourceLocation opened = tokens_.next().where;
    for (;;) {
        const Token& t = tokens_.peek();
        if (isBlockClose(t)) break;
        if (t.kind == TokenKind::EndOfFile) missingEnd(opened);
        const Token keyword = tokens_.next();
        d.controls.push_back(control(keyword));
    }
    tokens_.next();
    script_.dialogs.push_back(std::move(d));
}

// The keyword table gives the class, the default style and the form, and the form fixes the order
// of the operands. The lambdas below fill in c for the parts that several forms share.
ControlEntry Parser::control(const Token& keyword) {
    const ControlKeyword* k = keyword.kind == TokenKind::Identifier ? findControlKeyword(keyword.text) : nullptr;
    if (!k) {
        if (keyword.kind == TokenKind::Identifier)
            throw CompileError(keyword.where, "unknown control statement '" + keyword.text + "'");
        throw CompileError(keyword.where, "expected a control statement, found " + describe(keyword));
    }
    ControlEntry c;
    c.className = std::string(k->className);
    c.style = k->defaultStyle;
    auto position = [&] {
        c.x = coordinate();
        comma();
        c.y = coordinate();
    };
    auto size = [&] {
        c.cx = coordinate();
        comma();
        c.cy = coordinate();
    };
    // A comma announces the style, and without one the keyword's default stands. The default is
    // also what the style expression starts from.
    auto optionalStyle = [&] {
        if (optionalComma()) c.style = style(c.style);
    };
    switch (k->form) {
    case ControlForm::Text:
        c.text = string("control text");
        comma();
        c.id = controlId();
        comma();
        position();
        comma();
        size();
        optionalStyle();
        break;
    case ControlForm::NoText:
        c.id = controlId();
        comma();
        position();
        comma();
        size();
        optionalStyle();
        break;
    // An icon is named by a string or by a number, which is stored as text: id 12 becomes "#12".
    // The size may be left out, and then cx and cy stay 0; a style can only follow a size.
    case ControlForm::Icon:
        if (tokens_.peek().kind == TokenKind::String)
            c.text = tokens_.next().text;
        else
            c.text = "#" + std::to_string(resourceId("icon id"));
        comma();
        c.id = controlId();
        comma();
        position();
        if (optionalComma()) {
            size();
            optionalStyle();
        }
        break;
    // Here the class and style come before the position, and the style is required. The class read
    // from the script replaces the one from the keyword table.
    case ControlForm::Generic: {
        c.text = string("control text");
        comma();
        c.id = controlId();
        comma();
        const Token cls = tokens_.next();
        if (cls.kind != TokenKind::String && cls.kind != TokenKind::Identifier)
            throw CompileError(cls.where, "expected a class name, found " + describe(cls));
        if (cls.text.empty()) throw CompileError(cls.where, "empty class name");
        // Upper case makes "Button" and BUTTON the same class, as script.h expects.
        c.className = upperCase(cls.text);
        comma();
        c.style = style(c.style);
        comma();
        position();
        comma();
        size();
        break;
    }
    }
    return c;
}

// Handles both kinds: the icon flag selects the id map, the messages, the format check and the
// list that receives the entry.
void Parser::binary(std::uint16_t id, const SourceLocation& where, bool icon) {
    claim(icon ? iconIds_ : bitmapIds_, id, where, icon ? "icon" : "bitmap");
    skipLoadOptions();
    // Peeked as a copy, because string() consumes the token and returns only its text, while the
    // later errors need its place.
    const Token name = tokens_.peek();
    const std::string fileName = string(icon ? "ICON file name" : "BITMAP file name");
    // Must follow string(): currentFile() changes when a token is taken, so only now is it the
    // script that holds this name, which may be an included one.
    const std::filesystem::path path = files_.resolve(fileName, tokens_.currentFile(), name.where);
    BinaryEntry entry;
    entry.id = id;
    entry.where = where;
    entry.bytes = files_.read(path, name.where);
    // The check returns a message when the bytes are not of the expected kind, so a bad file never
    // enters the script.
    if (const auto problem = icon ? iconFileProblem(entry.bytes) : bitmapFileProblem(entry.bytes))
        throw CompileError(name.where, "'" + path.string() + "': " + *problem);
    (icon ? script_.icons : script_.bitmaps).push_back(std::move(entry));
}

// Accepts the options in any number and order, none included, and leaves the first other token
// unread.
void Parser::skipLoadOptions() {
    for (;;) {
        const Token& t = tokens_.peek();
        bool option = false;
        for (const std::string_view o : kLoadOptions) option = option || isKeyword(t, o);
        if (!option) return;
        tokens_.next();
    }
}

// Evaluates an expression straight from the token stream, with names looked up as defines first
// and platform styles second.
std::int64_t Parser::number() {
    ExpressionEvaluator e(tokens_, [this](const std::string& n) { return tokens_.nameValue(n); });
    return e.numeric();
}

std::uint32_t Parser::style(std::uint32_t defaults) {
    ExpressionEvaluator e(
        tokens_, [this](const std::string& n) { return tokens_.nameValue(n); }, "style name");
    return e.style(defaults);
}

// Checks the 64-bit value before the callers narrow it to 16 bits; without this, an id of 65536
// would silently become 0. The place is taken first, since after number() the lookahead is already
// past the expression.
std::int64_t Parser::numberIn(std::int64_t min, std::int64_t max, const std::string& what) {
    const SourceLocation where = tokens_.peek().where;
    const std::int64_t value = number();
    if (value < min || value > max)
        throw CompileError(where, what + " " + std::to_string(value) + " out of range " + std::to_string(min) + ".." +
                                      std::to_string(max));
    return value;
}

std::uint16_t Parser::resourceId(const std::string& what) {
    return static_cast<std::uint16_t>(numberIn(0, 0xFFFF, what));
}

// -1 and 65535 both mean "no id", as the 16-bit template stores either as 0xFFFF.
std::int16_t Parser::controlId() { return static_cast<std::int16_t>(numberIn(-32768, 0xFFFF, "control id")); }

std::int16_t Parser::coordinate() { return static_cast<std::int16_t>(numberIn(-32768, 32767, "coordinate")); }

std::string Parser::string(const std::string& what) {
    const Token t = tokens_.next();
    if (t.kind != TokenKind::String)
        throw CompileError(t.where, "expected " + what + " in quotes, found " + describe(t));
    return t.text;
}

void Parser::comma() {
    const Token t = tokens_.next();
    if (t.kind != TokenKind::Punct || t.text != ",") throw CompileError(t.where, "expected ',', found " + describe(t));
}

// Only peeks until it is sure, so another token stays for the caller. The result tells callers
// whether a further operand follows.
bool Parser::optionalComma() {
    const Token& t = tokens_.peek();
    if (t.kind != TokenKind::Punct || t.text != ",") return false;
    tokens_.next();
    return true;
}

void Parser::blockOpen(const std::string& what) {
    const Token t = tokens_.next();
    if (!isBlockOpen(t)) throw CompileError(t.where, "expected BEGIN of " + what + ", found " + describe(t));
}

// The error is placed where the input ran out, which may be far from the cause, so the text also
// names the line of the BEGIN.
void Parser::missingEnd(const SourceLocation& opened) {
    throw CompileError(tokens_.peek().where,
                       "missing END of the block opened at " + opened.file + ":" + std::to_string(opened.line));
}

// The caller passes the map of its own kind, so dialog 5 and bitmap 5 can exist side by side.
void Parser::claim(std::map<std::uint16_t, SourceLocation>& used, std::uint16_t id, const SourceLocation& where,
                   const std::string& kind) {
    // emplace leaves an existing entry alone, so on a duplicate, it->second is still the place of
    // the first definition.
    const auto [it, inserted] = used.emplace(id, where);
    if (!inserted)
        throw CompileError(where, "duplicate " + kind + " id " + std::to_string(id) + " (first defined at " +
                                      it->second.file + ":" + std::to_string(it->second.line) + ")");
}

}  // namespace rc
