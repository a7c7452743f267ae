// What a compiled resource script holds, resolved to numbers and bytes, before it is written out as C++.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/rc/diagnostics.h"

namespace rc {

struct StringEntry {
    std::uint16_t id = 0;
    std::string text;  // bytes, escapes resolved
    SourceLocation where;
};

struct ControlEntry {
    std::int16_t id = -1;
    std::string className;  // upper case: "BUTTON", "STATIC", "EDIT", "SCROLLBAR", or a CONTROL's class
    std::string text;
    std::uint32_t style = 0;
    std::int16_t x = 0, y = 0, cx = 0, cy = 0;
};

struct DialogEntry {
    std::uint16_t id = 0;
    std::uint32_t style = 0;
    std::int16_t x = 0, y = 0, cx = 0, cy = 0;
    std::string caption;  // empty without a CAPTION statement
    std::string fontName;  // empty, with point size 0, without a FONT statement
    std::uint16_t fontPointSize = 0;
    std::vector<ControlEntry> controls;  // in template (tab) order
    SourceLocation where;
};

// A BITMAP or ICON: the bytes of the file it names.
struct BinaryEntry {
    std::uint16_t id = 0;
    std::vector<std::uint8_t> bytes;
    SourceLocation where;
};

// In script order; ids are unique within each kind.
struct Script {
    std::vector<StringEntry> strings;
    std::vector<DialogEntry> dialogs;
    std::vector<BinaryEntry> bitmaps;
    std::vector<BinaryEntry> icons;
};

}  // namespace rc
