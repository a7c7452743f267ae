// Parsing and in-place editing of a profile file's text, and the look-up of a key in a text read piece by piece.
#include "win16/kernel/profile_file.h"

#include <utility>

#include "win16/kernel/ansi_upper.h"

namespace win16 {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

bool namesMatch(std::string_view a, std::string_view b) { return AnsiEqualIgnoringCase(a, b); }

bool hasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

}  // namespace

ProfileText::ProfileText(std::string text) : text_(std::move(text)) { parse(); }

std::string_view ProfileText::slice(std::size_t begin, std::size_t end) const {
    return std::string_view(text_).substr(begin, end - begin);
}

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
    if (content.starts_with(';')) {
        // comment
    } else if (content.starts_with('[') && content.find(']') != std::string_view::npos) {
        line.kind = LineKind::Section;
        line.nameBegin = first + 1;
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

void ProfileText::parse() {
    lines_.clear();
    const std::size_t size = text_.size();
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
    const std::string eol(lineEnding());

    const std::size_t header = findSection(section);
    if (header == lines_.size()) {
        std::string added;
        const std::size_t contentStart =
            std::string_view(text_).starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
        if (!lines_.empty() && lines_.back().next == lines_.back().end && text_.size() > contentStart) added += eol;
        added.append("[").append(section).append("]").append(eol).append(key).append("=").append(value).append(eol);
        text_ += added;
        parse();
        return true;
    }

    std::size_t insertAfter = header;
    for (std::size_t i = header + 1; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        if (line.kind == LineKind::Section) break;
        if (line.kind != LineKind::Key) continue;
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
    if (before.next == before.end)
        text_.insert(before.end, eol + keyLine);
    else
        text_.insert(before.next, keyLine + eol);
    parse();
    return true;
}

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

ProfileLookup::ProfileLookup(std::string_view section, std::string_view key)
    : section_(trimBlanks(section)), key_(trimBlanks(key)) {
    if (section_.empty() || key_.empty()) state_ = State::Done;
}

bool ProfileLookup::Feed(std::string_view bytes) {
    while (state_ != State::Done && !bytes.empty()) {
        if (afterCarriageReturn_) {
            afterCarriageReturn_ = false;
            if (bytes.front() == '\n') {
                bytes.remove_prefix(1);
                continue;
            }
        }
        const std::size_t end = bytes.find_first_of("\r\n");
        line_.append(bytes.substr(0, end));
        if (end == std::string_view::npos) break;
        afterCarriageReturn_ = bytes[end] == '\r';
        bytes.remove_prefix(end + 1);
        endLine();
    }
    return state_ != State::Done;
}

std::optional<std::string> ProfileLookup::Finish() {
    if (state_ != State::Done && !line_.empty()) endLine();
    state_ = State::Done;
    return value_;
}

void ProfileLookup::endLine() {
    std::string_view text(line_);
    if (firstLine_ && text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    firstLine_ = false;
    const ProfileText::Line line = ProfileText::classify(text, 0, text.size());
    const auto slice = [&](std::size_t begin, std::size_t end) { return text.substr(begin, end - begin); };
    if (state_ == State::SeekingSection) {
        if (line.kind == ProfileText::LineKind::Section && namesMatch(slice(line.nameBegin, line.nameEnd), section_))
            state_ = State::InSection;
    } else if (line.kind == ProfileText::LineKind::Section) {
        // Only the first section of the name counts.
        state_ = State::Done;
    } else if (line.kind == ProfileText::LineKind::Key && namesMatch(slice(line.nameBegin, line.nameEnd), key_)) {
        value_ = std::string(slice(line.valueBegin, line.valueEnd));
        state_ = State::Done;
    }
    line_.clear();
}

}  // namespace win16
