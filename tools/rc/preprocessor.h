// The preprocessor: #include of further scripts, #define of numeric constants, #ifdef guards, #pragma once.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tools/rc/source_files.h"
#include "tools/rc/token_source.h"

namespace rc {

// Serves the tokens of the main script with included files spliced in and directives taken out. A #define
// is evaluated when it is read (it may use earlier defines and style names) and must give a number.
class Preprocessor : public TokenSource {
public:
    Preprocessor(SourceFiles& files, const std::filesystem::path& mainScript);

    const Token& peek() override;
    Token next() override;

    // The value of a #define, or nullopt when the name is not defined.
    std::optional<std::int64_t> define(const std::string& name) const;
    // What a name means in an expression: a #define, else a platform style name; nullopt when neither.
    std::optional<std::int64_t> nameValue(const std::string& name) const;
    // The file the last token came from, for names that statements resolve (BITMAP "x.bmp").
    const std::filesystem::path& currentFile() const { return tokenFile_; }

private:
    struct OpenFile {
        std::filesystem::path path;
        std::unique_ptr<Lexer> lexer;
        std::vector<bool> conditions;  // one entry per open #ifdef: whether its branch is taken
        std::vector<SourceLocation> conditionStarts;
    };
    struct Define {
        std::optional<std::int64_t> value;  // nullopt for "#define NAME" with no value
        SourceLocation where;
    };

    Token produce();
    void open(const std::filesystem::path& path, const SourceLocation& includedFrom);
    void directive(const Token& hash);
    std::vector<Token> restOfLine(Lexer& lexer);
    bool active() const;

    SourceFiles& files_;
    std::vector<OpenFile> stack_;
    std::map<std::string, Define> defines_;
    std::set<std::filesystem::path> onceFiles_;
    std::optional<Token> peeked_;
    std::filesystem::path peekedFile_;
    std::filesystem::path tokenFile_;
};

}  // namespace rc
