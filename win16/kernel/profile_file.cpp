// Parsing and in-place editing of a profile file's text.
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

void ProfileText::parse() {
    lines_.clear();
    const std::size_t size = text_.size();
    std::size_t pos = std::string_view(text_).starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
    while (pos < size) {
        Line line{};
        line.begin = pos;
        std::size_t end = text_.find_first_of("\r\n", pos);
        if (end == std::string::npos) end = size;
        line.end = end;
        line.next = end;
        if (end < size) line.next = (text_[end] == '\r' && end + 1 < size && text_[end + 1] == '\n') ? end + 2 : end + 1;

        std::size_t first = line.begin;
        while (first < line.end && isBlank(text_[first])) ++first;
        std::size_t last = line.end;
        while (last > first && isBlank(text_[last - 1])) --last;
        line.kind = LineKind::Other;
        if (first < last && text_[first] == ';') {
            // comment
        } else if (first < last && text_[first] == '[' && slice(first, last).find(']') != std::string_view::npos) {
            const std::size_t close = text_.find(']', first);
            line.kind = LineKind::Section;
            line.nameBegin = first + 1;
            line.nameEnd = close;
            while (line.nameBegin < line.nameEnd && isBlank(text_[line.nameBegin])) ++line.nameBegin;
            while (line.nameEnd > line.nameBegin && isBlank(text_[line.nameEnd - 1])) --line.nameEnd;
        } else if (const std::size_t equals = slice(first, last).find('='); equals != std::string_view::npos) {
            line.kind = LineKind::Key;
            line.nameBegin = first;
            line.nameEnd = first + equals;
            while (line.nameEnd > line.nameBegin && isBlank(text_[line.nameEnd - 1])) --line.nameEnd;
            line.afterEquals = first + equals + 1;
            line.valueBegin = line.afterEquals;
            while (line.valueBegin < last && isBlank(text_[line.valueBegin])) ++line.valueBegin;
            line.valueEnd = last;
        }
        lines_.push_back(line);
        pos = line.next;
    }
}

std::string_view ProfileText::lineEnding() const {
    for (const Line& line : lines_)
        if (line.next != line.end) return slice(line.end, line.next);
    return "\n";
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
        const std::size_t contentStart = std::string_view(text_).starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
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

}  // namespace win16
