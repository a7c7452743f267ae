// Writing the face table as C++ source.
#include "tools/fontgen/table_source.h"

#include <cstdio>

namespace larko::fontgen {

namespace {

std::string Quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string Hex(unsigned value) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "0x%02X", value);
    return buffer;
}

}  // namespace

std::string TableSource(const std::vector<RenderedFace>& faces) {
    std::string out =
        "// The built-in dialog faces, made by larko_fontgen at build time. Do not edit.\n"
        "#include \"win16/gdi/font_table.h\"\n\n"
        "namespace win16::gdi {\nnamespace {\n";
    for (std::size_t f = 0; f < faces.size(); ++f) {
        const RenderedFace& face = faces[f];
        const std::string n = std::to_string(f);
        out += "\n// " + face.source + ", " + std::to_string(face.metrics.em) + " pixels per em\n";
        out += "constexpr std::uint8_t kBits" + n + "[] = {";
        for (std::size_t i = 0; i < face.bits.size(); ++i) {
            out += i % 16 == 0 ? "\n    " : " ";
            out += Hex(face.bits[i]) + ",";
        }
        if (face.bits.empty()) out += "0";  // an array may not be empty; no glyph points into it
        out += "\n};\n";
        out += "constexpr Glyph kGlyphs" + n + "[kGlyphCount] = {";
        for (std::size_t i = 0; i < face.glyphs.size(); ++i) {
            const win16::gdi::Glyph& g = face.glyphs[i];
            out += i % 4 == 0 ? "\n    " : " ";
            char entry[96];
            std::snprintf(entry, sizeof entry, "{%d, %d, %d, %u, %u, %lu},", g.advance, g.left, g.top,
                          unsigned{g.width}, unsigned{g.height}, static_cast<unsigned long>(g.offset));
            out += entry;
        }
        out += "\n};\n";
    }
    out += "\nconstexpr BitmapFace kFaces[] = {\n";
    for (std::size_t f = 0; f < faces.size(); ++f) {
        const RenderedFace& face = faces[f];
        const std::string n = std::to_string(f);
        const win16::gdi::FaceMetrics& m = face.metrics;
        char metrics[128];
        std::snprintf(metrics, sizeof metrics, "{%s, %d, %d, %d, %d, %d, %d}", m.bold ? "true" : "false", m.em, m.cell,
                      m.ascent, m.descent, m.aveCharWidth, m.maxCharWidth);
        out += "    {" + std::string(metrics) + ", kGlyphs" + n + ", kBits" + n + ", " + Quoted(face.source) + "},\n";
    }
    out +=
        "};\n\n}  // namespace\n\nstd::span<const BitmapFace> DialogFaces() { return kFaces; }\n\n}  // namespace "
        "win16::gdi\n";
    return out;
}

}  // namespace larko::fontgen
