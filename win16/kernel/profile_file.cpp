// Parsing and in-place editing of a profile file's text, and the look-up of a key in a text read piece by piece.
#include "win16/kernel/profile_file.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "win16/kernel/ansi_upper.h"

namespace win16 {

namespace {

// Finds, lists and edits the keys of an INI text, and finds one key in a text that arrives in
// pieces. ProfileText keeps the whole text and a table of line offsets into it; look-ups walk that
// table, and an edit changes the text and then rebuilds the table, since the offsets after the
// change no longer hold. ProfileLookup runs the same line rules as a state machine, byte by byte,
// and skips the rest of a line that cannot affect the answer. Its calls go Feed or FeedZeros in
// text order, then Finish. A change to the line rules in one class has to be made in the other, or
// the two give different answers.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

bool namesMatch(std::string_view a, std::string_view b) { return AnsiEqualIgnoringCase(a, b); }

// Where the next line end (CR or LF) is from pos, or npos: at the speed of memchr, which a long line needs.
std::size_t findLineEnd(std::string_view s, std::size_t pos) {
    // pos must not be past the end of s. The CR search covers only the bytes before the LF found,
    // so it does not run on into later lines. In "ab\r\ncd" from 0 the LF is at 3, the CR search
    // sees three bytes, and the result is 2.
    const char* from = s.data() + pos;
    const std::size_t rest = s.size() - pos;
    const void* lf = std::memchr(from, '\n', rest);
    const std::size_t beforeLf = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - from) : rest;
    const void* cr = std::memchr(from, '\r', beforeLf);
    if (cr) return pos + static_cast<std::size_t>(static_cast<const char*>(cr) - from);
    return lf ? pos + beforeLf : std::string_view::npos;
}

bool hasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

}  // namespace

ProfileText::ProfileText(std::string text) : text_(std::move(text)) { parse(); }

// Needs begin <= end and offsets from the current table. The view points into text_, so an edit
// invalidates it.
std::string_view ProfileText::slice(std::size_t begin, std::size_t end) const {
    return std::string_view(text_).substr(begin, end - begin);
}

// Offsets are positions in the whole text, not in the line. For "  key = v " at 0, first is 2 and
// last is 9, the name is [2, 5), afterEquals is 7 and the value is [8, 9). Tests run in order of
// precedence: comment, header, key line.
ProfileText::Line ProfileText::classify(std::string_view text, std::size_t begin, std::size_t end) {
    Line line{};
    line.begin = begin;
    line.end = end;
    line.next = end;
    std::size_t first = begin;
    while (first < end && isBlank(text[first])) ++first;
    std::size_t last = end;
    while (last > first && isBlank(text[last - 1])) --last;
    const std::string_view content = text.substr(first, last - first);
    line.kind = LineKind::Other;
    // A comment keeps the kind Other, so a '=' inside it never makes a key line.
    if (content.starts_with(';')) {
        // comment
    } else if (content.starts_with('[') && content.find(']') != std::string_view::npos) {
        line.kind = LineKind::Section;
        line.nameBegin = first + 1;
        // The first ']' ends the name. The two trims below stop at each other, so "[  ]" gives an
        // empty name and not a crossed range.
        line.nameEnd = first + content.find(']');
        while (line.nameBegin < line.nameEnd && isBlank(text[line.nameBegin])) ++line.nameBegin;
        while (line.nameEnd > line.nameBegin && isBlank(text[line.nameEnd - 1])) --line.nameEnd;
    } else if (const std::size_t equals = content.find('='); equals != std::string_view::npos) {
        line.kind = LineKind::Key;
        line.nameBegin = first;
        line.nameEnd = first + equals;
        while (line.nameEnd > line.nameBegin && isBlank(text[line.nameEnd - 1])) --line.nameEnd;
        line.afterEquals = first + equals + 1;
        line.valueBegin = line.afterEquals;
        while (line.valueBegin < last && isBlank(text[line.valueBegin])) ++line.valueBegin;
        line.valueEnd = last;
    }
    return line;
}

// Rebuilds the table from nothing. Each pass moves pos past at least one byte, as next is either
// beyond a line end or the end of the text, so the loop ends.
void ProfileText::parse() {
    lines_.clear();
    const std::size_t size = text_.size();
    // The mark stays in text_ but belongs to no line; otherwise a header on the first line would
    // not begin with '['.
    std::size_t pos = std::string_view(text_).starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
    while (pos < size) {
        std::size_t end = text_.find_first_of("\r\n", pos);
        if (end == std::string::npos) end = size;
        Line line = classify(text_, pos, end);
        if (end < size)
            line.next = (text_[end] == '\r' && end + 1 < size && text_[end + 1] == '\n') ? end + 2 : end + 1;
        lines_.push_back(line);
        pos = line.next;
    }
}

std::string_view ProfileText::lineEnding() const {
    for (const Line& line : lines_)
        if (line.next != line.end) return slice(line.end, line.next);
    return kNewLineEnd;
}

// Returns the table's size when no header matches, which callers must check or be able to bear as
// an index.
std::size_t ProfileText::findSection(std::string_view section) const {
    section = trimBlanks(section);
    for (std::size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].kind == LineKind::Section && namesMatch(slice(lines_[i].nameBegin, lines_[i].nameEnd), section))
            return i;
    return lines_.size();
}

std::optional<std::string_view> ProfileText::FindValue(std::string_view section, std::string_view key) const {
    key = trimBlanks(key);
    if (key.empty() || trimBlanks(section).empty()) return std::nullopt;
    // With no such section, i starts at one past the table's size and the loop does not run.
    for (std::size_t i = findSection(section) + 1; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        if (line.kind == LineKind::Section) break;
        if (line.kind == LineKind::Key && namesMatch(slice(line.nameBegin, line.nameEnd), key))
            return slice(line.valueBegin, line.valueEnd);
    }
    return std::nullopt;
}

bool ProfileText::CanStore(std::string_view section, std::string_view key, std::string_view value) {
    section = trimBlanks(section);
    key = trimBlanks(key);
    if (section.empty() || hasLineBreak(section) || section.find(']') != std::string_view::npos) return false;
    if (key.empty() || hasLineBreak(key) || key.find('=') != std::string_view::npos || key.front() == ';' ||
        key.front() == '[')
        return false;
    if (hasLineBreak(value)) return false;
    return value.empty() || (!isBlank(value.front()) && !isBlank(value.back()));
}

bool ProfileText::SetValue(std::string_view section, std::string_view key, std::string_view value) {
    if (!CanStore(section, key, value)) return false;
    section = trimBlanks(section);
    key = trimBlanks(key);
    // A copy, because lineEnding may return a view into text_, which the edits below change.
    const std::string eol(lineEnding());

    const std::size_t header = findSection(section);
    if (header == lines_.size()) {
        std::string added;
        const std::size_t contentStart =
            std::string_view(text_).starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
        // A last line without a line end gets one first, or the new header would become part of
        // it.
        if (!lines_.empty() && lines_.back().next == lines_.back().end && text_.size() > contentStart) added += eol;
        added.append("[").append(section).append("]").append(eol).append(key).append("=").append(value).append(eol);
        text_ += added;
        parse();
        return true;
    }

    // Starts at the header, so a section without keys gets the new key right below it.
    std::size_t insertAfter = header;
    for (std::size_t i = header + 1; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        if (line.kind == LineKind::Section) break;
        if (line.kind != LineKind::Key) continue;
        // The first match is the one changed, which is also the one FindValue returns; later
        // duplicates stay as they are.
        if (namesMatch(slice(line.nameBegin, line.nameEnd), key)) {
            // An empty value is replaced right after the '=', before any blanks that trail it.
            const std::size_t begin = line.valueBegin == line.valueEnd ? line.afterEquals : line.valueBegin;
            const std::size_t end = line.valueBegin == line.valueEnd ? line.afterEquals : line.valueEnd;
            text_.replace(begin, end - begin, value);
            parse();
            return true;
        }
        insertAfter = i;
    }

    const Line& before = lines_[insertAfter];
    std::string keyLine = std::string(key) + "=" + std::string(value);
    // If the line before has no line end, the new one goes ahead of the key and the text still
    // ends without one: "[s]\na=1" with b=2 becomes "[s]\na=1\nb=2".
    if (before.next == before.end)
        text_.insert(before.end, eol + keyLine);
    else
        text_.insert(before.next, keyLine + eol);
    parse();
    return true;
}

// Lists keys of repeated sections too, which FindValue does not reach. The views last until the
// text is next edited.
std::vector<ProfileText::Entry> ProfileText::Entries() const {
    std::vector<Entry> entries;
    const Line* section = nullptr;
    for (const Line& line : lines_) {
        if (line.kind == LineKind::Section) section = &line;
        if (line.kind == LineKind::Key && section)
            entries.push_back({slice(section->nameBegin, section->nameEnd), slice(line.nameBegin, line.nameEnd),
                               slice(line.valueBegin, line.valueEnd)});
    }
    return entries;
}

ProfileLookup::ProfileLookup(std::string_view section, std::string_view key, std::size_t valueLimit)
    : section_(trimBlanks(section)), key_(trimBlanks(key)), valueLimit_(valueLimit) {
    // An empty name can match nothing, so the look-up is over before it starts: Feed returns false
    // and Finish gives nullopt.
    if (section_.empty() || key_.empty()) state_ = State::Done;
}

void ProfileLookup::NameMatch::Reset() {
    started_ = failed_ = blanksOverflow_ = false;
    matched_ = 0;
    blanks_.clear();
}

// Blanks wait in blanks_ until a non-blank byte shows that they are inside the name. For the
// target "Key One", the blank after "Key" is held, then 'O' confirms it and matched_ goes from 3
// to 5. Blanks after the full name set blanksOverflow_, which does harm only if another non-blank
// byte follows.
void ProfileLookup::NameMatch::Take(char c) {
    if (failed_) return;
    if (isBlank(c)) {
        if (!started_ || blanksOverflow_) return;
        // Blanks count only when a part of the name follows them; room is kept for as many as could match.
        if (matched_ + blanks_.size() < target_.size())
            blanks_.push_back(c);
        else
            blanksOverflow_ = true;
        return;
    }
    started_ = true;
    // Inner blanks must equal the target's exactly: a tab does not match a space, nor two spaces
    // one.
    if (blanksOverflow_ || target_.compare(matched_, blanks_.size(), blanks_) != 0) {
        failed_ = true;
        return;
    }
    matched_ += blanks_.size();
    blanks_.clear();
    if (matched_ == target_.size() ||
        AnsiUpperChar(static_cast<unsigned char>(c)) != AnsiUpperChar(static_cast<unsigned char>(target_[matched_]))) {
        failed_ = true;
        return;
    }
    ++matched_;
}

// Pieces may be cut anywhere, even inside a CRLF or the byte-order mark, since everything needed
// from earlier bytes is in the members.
bool ProfileLookup::Feed(std::string_view bytes) {
    std::size_t pos = 0;
    while (state_ != State::Done && pos < bytes.size()) {
        if (bomDone_ && !afterCarriageReturn_ && !lineMatters()) {
            // The rest of the line is of no interest: on to its end at the speed of a search.
            pos = findLineEnd(bytes, pos);
            // The line goes on into the next piece; its state is kept, so the skipping resumes
            // there.
            if (pos == std::string_view::npos) break;
        }
        take(bytes[pos++]);
    }
    return state_ != State::Done;
}

bool ProfileLookup::FeedZeros(std::uint64_t count) {
    static constexpr char kZeros[256] = {};
    // A zero ends a line's leading blanks and the byte-order mark, and matches no more of a name or value than
    // their length: past that many, further zeros change nothing.
    const std::uint64_t settled = std::uint64_t{valueLimit_} + (8u + section_.size() + key_.size());
    if (settled > valueLimit_) count = std::min(count, settled);  // not for a limit near the largest size
    while (count > 0 && state_ != State::Done) {
        const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(count, sizeof kZeros));
        Feed(std::string_view(kZeros, n));
        count -= n;
    }
    return state_ != State::Done;
}

void ProfileLookup::take(char c) {
    if (!bomDone_) {
        if (static_cast<unsigned char>(c) == static_cast<unsigned char>(kByteOrderMark[bomMatched_])) {
            if (++bomMatched_ == kByteOrderMark.size()) bomDone_ = true;
            return;
        }
        // Not a byte-order mark after all: its first bytes are text.
        bomDone_ = true;
        // bomDone_ is set before this replay, so the held bytes pass through take as plain text
        // and are not compared with the mark again. The byte c follows them, in its original
        // order.
        for (std::size_t i = 0; i < bomMatched_; ++i) take(kByteOrderMark[i]);
    }
    if (afterCarriageReturn_) {
        afterCarriageReturn_ = false;
        if (c == '\n') return;
    }
    if (c == '\r' || c == '\n') {
        afterCarriageReturn_ = c == '\r';
        endLine();
        return;
    }
    takeInLine(c);
}

void ProfileLookup::takeInLine(char c) {
    switch (kind_) {
    case LineKind::Leading:
        if (isBlank(c)) return;
        if (c == ';') {
            kind_ = LineKind::Comment;
            return;
        }
        kind_ = c == '[' ? LineKind::Bracket : LineKind::Plain;
        // Until a ']' comes, the line may be a header or a key line, so the bytes go to both name
        // matchers.
        if (kind_ == LineKind::Bracket) {
            // The '[' starts the key name of a line that turns out to have no ']'.
            keyName_.Take(c);
            return;
        }
        break;
    case LineKind::Comment:
        return;
    case LineKind::Bracket:
        if (!closed_) {
            if (c == ']') {
                closed_ = true;
                // A section line, whatever follows: past the sought section, the end of the answer.
                if (state_ == State::InSection) state_ = State::Done;
            } else {
                sectionName_.Take(c);
            }
        }
        break;
    case LineKind::Plain:
        break;
    }
    // Only the first '=' splits the line; later ones go into the value.
    if (!equals_) {
        if (c == '=')
            equals_ = true;
        else
            keyName_.Take(c);
        return;
    }
    if (!valueStarted_ && isBlank(c)) return;
    valueStarted_ = true;
    // Blanks past the limit do not set the overflow flag, as they may only trail the value.
    if (value_.size() < valueLimit_)
        value_.push_back(c);
    else if (!isBlank(c))
        valueOverflow_ = true;
}

// Outside the sought section only a possible header matters, so plain lines are skipped there, as
// is a '[' line once its name has failed. Inside it, a line matters until its key name fails or
// its value is known to be cut.
bool ProfileLookup::lineMatters() const {
    switch (kind_) {
    case LineKind::Leading:
        return true;
    case LineKind::Comment:
        return false;
    case LineKind::Bracket:
        if (state_ == State::SeekingSection) return !closed_ && !sectionName_.Failed();
        return !closed_ || (!keyName_.Failed() && equals_ && !valueOverflow_);
    case LineKind::Plain:
        if (state_ == State::SeekingSection) return false;
        return !keyName_.Failed() && !valueOverflow_;
    }
    return true;
}

void ProfileLookup::endLine() {
    if (kind_ == LineKind::Bracket && closed_) {
        // The state changes at the line's end and not at the ']', so text after the ']' is not
        // taken for a key.
        if (state_ == State::SeekingSection && sectionName_.Matches())
            state_ = State::InSection;
        else if (state_ == State::InSection)
            state_ = State::Done;  // only the first section of the name counts
    } else if (kind_ != LineKind::Comment && equals_ && state_ == State::InSection && keyName_.Matches()) {
        // Trailing blanks go only when the value was not cut. With a limit of 3, "ab  c" gives "ab
        // ", since that blank lies inside the value, while "ab  " gives "ab".
        if (!valueOverflow_) value_.resize(trimBlanks(value_).size());
        answer_ = value_;
        state_ = State::Done;
    }
    startLine();
}

void ProfileLookup::startLine() {
    kind_ = LineKind::Leading;
    closed_ = equals_ = valueStarted_ = valueOverflow_ = false;
    sectionName_.Reset();
    keyName_.Reset();
    value_.clear();
}

std::optional<std::string> ProfileLookup::Finish() {
    if (state_ != State::Done) {
        // A text shorter than a byte-order mark, or a last line without a line end.
        if (!bomDone_) {
            bomDone_ = true;
            for (std::size_t i = 0; i < bomMatched_; ++i) take(kByteOrderMark[i]);
        }
        // A last line without a line end is closed here, or its key would be lost. One still in
        // Leading held nothing but blanks.
        if (state_ != State::Done && kind_ != LineKind::Leading) endLine();
    }
    state_ = State::Done;
    return answer_;
}

}  // namespace win16
