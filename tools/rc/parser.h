// The statements of a resource script: STRINGTABLE, DIALOG with its control statements, BITMAP, ICON.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "tools/rc/preprocessor.h"
#include "tools/rc/script.h"
#include "tools/rc/source_files.h"

namespace rc {

// Reads the whole token stream into a Script; throws CompileError at the first error (unknown keyword,
// duplicate id, missing END, a BITMAP or ICON file that is missing or of the wrong kind, ...).
class Parser {
public:
    Parser(Preprocessor& tokens, SourceFiles& files);
    Script parse();

private:
    void stringTable();
    void dialog(std::uint16_t id, const SourceLocation& where);
    ControlEntry control(const Token& keyword);
    void binary(std::uint16_t id, const SourceLocation& where, bool icon);

    void skipLoadOptions();
    std::int64_t number();
    std::uint32_t style(std::uint32_t defaults);
    std::int64_t numberIn(std::int64_t min, std::int64_t max, const std::string& what);
    std::uint16_t resourceId(const std::string& what);
    std::int16_t controlId();
    std::int16_t coordinate();
    std::string string(const std::string& what);
    void comma();
    bool optionalComma();
    void blockOpen(const std::string& what);
    [[noreturn]] void missingEnd(const SourceLocation& opened);
    void claim(std::map<std::uint16_t, SourceLocation>& used, std::uint16_t id, const SourceLocation& where,
               const std::string& kind);

    Preprocessor& tokens_;
    SourceFiles& files_;
    Script script_;
    std::map<std::uint16_t, SourceLocation> stringIds_, dialogIds_, bitmapIds_, iconIds_;
};

}  // namespace rc
