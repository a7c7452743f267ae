// Fuzzes the profile-file text model: any bytes parse, an edit changes exactly one key and nothing else, and
// the look-up over a text given in pieces (runs of zero bytes as counts, a value cut to a limit) answers as the
// whole-text look-up does.
//
// Input: [selector][value length L][L value bytes][file text]. An even selector edits an existing key (picked
// by the selector), an odd one a key and section that may be new.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "win16/kernel/ansi_upper.h"
#include "win16/kernel/profile_file.h"

namespace {

bool sameName(std::string_view a, std::string_view b) { return win16::AnsiEqualIgnoringCase(a, b); }

void check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "profile_fuzzer: %s\n", what);
        std::abort();
    }
}

// The value of section/key in text, given to a ProfileLookup in pieces of pieceSize bytes; a piece of zero
// bytes goes as a count, as a sparse file's hole does.
std::optional<std::string> lookUpInPieces(std::string_view text, std::string_view section, std::string_view key,
                                          std::size_t pieceSize, std::size_t valueLimit) {
    win16::ProfileLookup lookup(section, key, valueLimit);
    for (std::size_t pos = 0; pos < text.size(); pos += pieceSize) {
        const std::string_view piece = text.substr(pos, pieceSize);
        const bool zeros = piece.find_first_not_of('\0') == std::string_view::npos;
        if (!(zeros ? lookup.FeedZeros(piece.size()) : lookup.Feed(piece))) break;
    }
    return lookup.Finish();
}

void checkLookUp(const win16::ProfileText& text, std::string_view section, std::string_view key,
                 std::size_t pieceSize) {
    const auto whole = text.FindValue(section, key);
    const auto inPieces = lookUpInPieces(text.Text(), section, key, pieceSize, std::string::npos);
    check(whole.has_value() == inPieces.has_value() && (!whole || *whole == *inPieces),
          "the look-up in pieces differs from the whole text's");
    // A lookup that keeps only the value's first bytes gives the first bytes of the same value.
    const std::size_t limit = pieceSize % 4;
    const auto cut = lookUpInPieces(text.Text(), section, key, pieceSize, limit);
    check(whole.has_value() == cut.has_value() && (!whole || whole->substr(0, limit) == *cut),
          "the look-up of a value's first bytes differs from the whole text's");
}

struct Pair {
    std::string section, key, value;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const unsigned selector = data[0];
    const std::size_t valueLength = std::min<std::size_t>(data[1], size - 2);
    const std::string value(reinterpret_cast<const char*>(data + 2), valueLength);
    const std::string before(reinterpret_cast<const char*>(data + 2 + valueLength), size - 2 - valueLength);

    win16::ProfileText text(before);
    check(text.Text() == before, "parsing changed the text");

    // What every (section, key) reads before the edit: the first of duplicates.
    std::vector<Pair> readable;
    for (const win16::ProfileText::Entry& e : text.Entries()) {
        if (e.key.empty() || e.section.empty()) continue;
        const auto found = text.FindValue(e.section, e.key);
        if (!found) continue;  // a key of a later section of the same name
        bool seen = false;
        for (const Pair& p : readable) seen = seen || (sameName(p.section, e.section) && sameName(p.key, e.key));
        if (!seen) readable.push_back({std::string(e.section), std::string(e.key), std::string(*found)});
    }

    std::string section = "S" + std::to_string(selector % 7);
    std::string key = "K" + std::to_string(selector % 5);
    if (selector % 2 == 0 && !readable.empty()) {
        section = readable[(selector / 2) % readable.size()].section;
        key = readable[(selector / 2) % readable.size()].key;
    }
    const std::size_t pieceSize = 1 + selector % 13;
    for (const Pair& p : readable) checkLookUp(text, p.section, p.key, pieceSize);
    checkLookUp(text, section, key, pieceSize);
    const auto oldValue = text.FindValue(section, key);
    const std::size_t oldValueSize = oldValue ? oldValue->size() : 0;

    if (!win16::ProfileText::CanStore(section, key, value)) {
        check(!text.SetValue(section, key, value), "a refused edit was made");
        check(text.Text() == before, "a refused edit changed the text");
        return 0;
    }
    check(text.SetValue(section, key, value), "an allowed edit failed");
    const std::string& after = text.Text();

    const win16::ProfileText reparsed(after);
    const auto written = reparsed.FindValue(section, key);
    check(written.has_value() && *written == value, "the written value does not read back");
    for (const Pair& p : readable) {
        if (sameName(p.section, section) && sameName(p.key, key)) continue;
        const auto now = reparsed.FindValue(p.section, p.key);
        check(now.has_value() && *now == p.value, "another key changed");
    }

    // Only one stretch of the old text was replaced: the old value, or nothing when lines were inserted.
    std::size_t prefix = 0;
    while (prefix < before.size() && prefix < after.size() && before[prefix] == after[prefix]) ++prefix;
    std::size_t suffix = 0;
    while (suffix < before.size() - prefix && suffix < after.size() - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    check(before.size() - prefix - suffix <= oldValueSize, "bytes outside the edited value changed");
    return 0;
}
