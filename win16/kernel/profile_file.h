// The text of a profile (INI) file, parsed in place: look a key up, or change one key and keep every other byte;
// and the same look-up over a text that comes piece by piece. Used by the private-profile functions and the
// profile fuzzer; knows nothing of files on disk.
//
// Reading rules:
// - CR, LF and CRLF all end a line; a UTF-8 byte-order mark at the very start is skipped (and kept on edits).
// - Blanks (space, tab) at the ends of lines, around names and around values are ignored.
// - A line whose first non-blank byte is ';' is a comment; a ';' after a value is part of the value, as on the
//   original platform, so rewriting the value drops such a trailing comment. A line "[name]" starts a section
//   (text after the first ']' is ignored); a '[' line without ']' is not a section header. A line with '=' is
//   a key line: the key is the text before the first '=', the value the text after it. Other lines are
//   ignored, as are key lines before the first section header.
// - Section and key names match ignoring letter case through the AnsiUpper table; the first of two equal
//   sections, and the first of two equal keys in a section, wins. An empty name never matches.
// - Values are taken as they stand: no quote stripping, so a value that begins and ends with a quote mark
//   reads back exactly as written.
// Any byte sequence is accepted: binary data and NUL bytes are ordinary bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win16 {

// How the lines of a file that has no line end yet end: as the OS's other programs write their files (CRLF on
// Windows, LF elsewhere).
#ifdef _WIN32
inline constexpr std::string_view kNewLineEnd = "\r\n";
#else
inline constexpr std::string_view kNewLineEnd = "\n";
#endif

class ProfileText {
public:
    explicit ProfileText(std::string text);

    const std::string& Text() const { return text_; }

    // The value of the first key `key` in the first section `section`; nullopt when missing. The view is
    // into Text() and valid until the next SetValue.
    std::optional<std::string_view> FindValue(std::string_view section, std::string_view key) const;

    // Gives the key the value. An existing key keeps its place and its spelling; only the bytes of its value
    // change. A new key goes after the last key line of its section (before that section's trailing comments
    // and blank lines), or after the header of a section without keys; a new section goes at the end of the
    // file. New lines end the way the file's first line ends (kNewLineEnd in a file without line ends).
    // Returns false, and changes nothing, unless CanStore(section, key, value).
    bool SetValue(std::string_view section, std::string_view key, std::string_view value);

    // Whether the three would read back as given: names that are not empty and contain no line break, a
    // section name without ']', a key without '=' that does not begin with ';' or '[' (which would make a
    // comment or a header of its line), and a value without line break that neither begins nor ends with a
    // blank (blanks around values are not read back). Blanks around names are ignored, as on reading.
    static bool CanStore(std::string_view section, std::string_view key, std::string_view value);

    // Every key line that belongs to a section, in file order (duplicates included).
    struct Entry {
        std::string_view section;
        std::string_view key;
        std::string_view value;
    };
    std::vector<Entry> Entries() const;

private:
    enum class LineKind { Other, Section, Key };
    struct Line {
        std::size_t begin;  // first byte of the line
        std::size_t end;  // one past its last byte, before the line end
        std::size_t next;  // one past its line end (== end for a last line without one)
        LineKind kind;
        std::size_t nameBegin, nameEnd;  // section or key name, blanks trimmed
        std::size_t valueBegin, valueEnd;  // key lines: the value, blanks trimmed
        std::size_t afterEquals;  // key lines: one past the '='
    };

    void parse();
    // The line of `text` from begin to end (before its line end): its kind, name and value.
    static Line classify(std::string_view text, std::size_t begin, std::size_t end);
    std::string_view slice(std::size_t begin, std::size_t end) const;
    std::string_view lineEnding() const;
    // Index of the header of the first section named `section`, or lines_.size().
    std::size_t findSection(std::string_view section) const;

    std::string text_;
    std::vector<Line> lines_;
};

// Looks one key up in a text given piece by piece (a file read block by block), with the answer that
// ProfileText::FindValue gives for the whole text, cut to its first valueLimit bytes. It holds no line: only
// the names sought, a name's blanks up to their length and the value's first valueLimit bytes, so a file of
// any size and shape (a line of gigabytes among them) is read in that memory, and no further than the answer.
class ProfileLookup {
public:
    ProfileLookup(std::string_view section, std::string_view key, std::size_t valueLimit = std::string::npos);
    ProfileLookup(const ProfileLookup&) = delete;
    ProfileLookup& operator=(const ProfileLookup&) = delete;

    // Takes the next bytes of the text. False once the answer is known: the rest need not be given.
    bool Feed(std::string_view bytes);
    // Takes `count` zero bytes (a hole of a sparse file, which reads as zeros), in a time that does not depend
    // on count when valueLimit is finite: past a few bytes more zeros change nothing.
    bool FeedZeros(std::uint64_t count);
    // Ends the text: the value of the key, or nullopt when it is missing.
    std::optional<std::string> Finish();

private:
    // Whether a name given byte by byte is `target` (non-empty, trimmed) ignoring letter case and the blanks
    // around the name; holds at most target's length of blanks between two parts of the name.
    class NameMatch {
    public:
        explicit NameMatch(const std::string& target) : target_(target) {}
        void Reset();
        void Take(char c);
        bool Failed() const { return failed_; }
        bool Matches() const { return !failed_ && matched_ == target_.size(); }

    private:
        const std::string& target_;
        bool started_ = false;
        bool failed_ = false;
        bool blanksOverflow_ = false;  // more blanks than the rest of target has room for
        std::size_t matched_ = 0;
        std::string blanks_;  // blanks after the last byte matched: inside the name, or trailing it
    };
    // What the line at hand is, as far as its bytes so far tell.
    enum class LineKind { Leading, Comment, Bracket, Plain };
    enum class State { SeekingSection, InSection, Done };

    void take(char c);
    void takeInLine(char c);
    void endLine();
    void startLine();
    // Whether the rest of the line can change the answer.
    bool lineMatters() const;

    std::string section_, key_;
    std::size_t valueLimit_;
    State state_ = State::SeekingSection;
    std::size_t bomMatched_ = 0;  // bytes of a byte-order mark held at the start of the text
    bool bomDone_ = false;
    bool afterCarriageReturn_ = false;  // an LF right after it ends no further line
    LineKind kind_ = LineKind::Leading;
    bool closed_ = false;  // a ']' came after the line's leading '['
    bool equals_ = false;  // the line has a '=': what follows is its value
    NameMatch sectionName_{section_};  // the name inside a leading '[', up to the first ']'
    NameMatch keyName_{key_};  // the line's text up to the first '='
    bool valueStarted_ = false;  // the value's leading blanks are behind
    bool valueOverflow_ = false;  // a non-blank byte came past valueLimit
    std::string value_;  // the value's first valueLimit bytes
    std::optional<std::string> answer_;
};

}  // namespace win16
