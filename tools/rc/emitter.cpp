// Writes a compiled script as C++.
#include "tools/rc/emitter.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace rc {

namespace {

// Printable ASCII goes as itself; every other byte, and the quote and backslash, as a three-digit octal
// escape, which never swallows a following digit.
std::string literal(const std::string& bytes) {
    std::string out = "\"";
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\%03o", c);
            out += escaped;
        }
    }
    return out + "\"";
}

std::string hex32(std::uint32_t v) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%08Xu", static_cast<unsigned>(v));
    return buffer;
}

template <class Entry>
std::vector<const Entry*> sortedById(const std::vector<Entry>& entries) {
    std::vector<const Entry*> sorted;
    for (const Entry& e : entries) sorted.push_back(&e);
    std::sort(sorted.begin(), sorted.end(), [](const Entry* a, const Entry* b) { return a->id < b->id; });
    return sorted;
}

void emitBytes(std::ostringstream& out, const std::string& name, const std::vector<std::uint8_t>& bytes) {
    out << "constexpr std::uint8_t " << name << "[] = {";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        out << (i % 16 == 0 ? "\n    " : " ");
        char buffer[8];
        std::snprintf(buffer, sizeof buffer, "0x%02X,", bytes[i]);
        out << buffer;
    }
    out << "\n};\n\n";
}

void emitBinaries(std::ostringstream& out, const std::vector<BinaryEntry>& entries, const std::string& kind) {
    const auto sorted = sortedById(entries);
    for (const BinaryEntry* e : sorted) emitBytes(out, "k" + kind + std::to_string(e->id), e->bytes);
    if (sorted.empty()) return;
    out << "constexpr win16::BinaryResource k" << kind << "s[] = {\n";
    for (const BinaryEntry* e : sorted) out << "    {" << e->id << ", k" << kind << e->id << "},\n";
    out << "};\n\n";
}

}  // namespace

std::string emitCpp(const Script& script, const std::string& scriptName) {
    std::ostringstream out;
    out << "// Resources compiled by larko_rc from " << scriptName << "; generated, do not edit.\n"
        << "#include \"win16/kernel/resource.h\"\n\n"
        << "namespace {\n\n";

    const auto strings = sortedById(script.strings);
    if (!strings.empty()) {
        out << "constexpr win16::StringResource kStrings[] = {\n";
        for (const StringEntry* s : strings)
            out << "    {" << s->id << ", std::string_view(" << literal(s->text) << ", " << s->text.size() << ")},\n";
        out << "};\n\n";
    }

    const auto dialogs = sortedById(script.dialogs);
    for (const DialogEntry* d : dialogs) {
        if (d->controls.empty()) continue;
        out << "constexpr win16::DialogItemTemplate kDialog" << d->id << "Items[] = {\n";
        for (const ControlEntry& c : d->controls)
            out << "    {" << c.id << ", " << literal(c.className) << ", " << literal(c.text) << ", " << hex32(c.style)
                << ", " << c.x << ", " << c.y << ", " << c.cx << ", " << c.cy << "},\n";
        out << "};\n\n";
    }
    if (!dialogs.empty()) {
        out << "constexpr win16::DialogResource kDialogs[] = {\n";
        for (const DialogEntry* d : dialogs)
            out << "    {" << d->id << ", {" << hex32(d->style) << ", " << d->x << ", " << d->y << ", " << d->cx << ", "
                << d->cy << ", " << literal(d->caption) << ", " << literal(d->fontName) << ", " << d->fontPointSize
                << ", " << (d->controls.empty() ? std::string("{}") : "kDialog" + std::to_string(d->id) + "Items")
                << "}},\n";
        out << "};\n\n";
    }

    emitBinaries(out, script.bitmaps, "Bitmap");
    emitBinaries(out, script.icons, "Icon");

    out << "constexpr win16::ResourceTable kTable = {\n"
        << "    " << (strings.empty() ? "{}" : "kStrings") << ",\n"
        << "    " << (dialogs.empty() ? "{}" : "kDialogs") << ",\n"
        << "    " << (script.bitmaps.empty() ? "{}" : "kBitmaps") << ",\n"
        << "    " << (script.icons.empty() ? "{}" : "kIcons") << ",\n"
        << "};\n\n"
        << "}  // namespace\n\n"
        << "const win16::ResourceTable& win16::ModuleResources() { return kTable; }\n";
    return out.str();
}

}  // namespace rc
