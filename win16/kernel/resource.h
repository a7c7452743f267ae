// The module's resources as the resource compiler emits them, and the lookups the platform makes by id.
// The compiler writes one C++ source per resource script defining win16::ModuleResources(); every program
// links exactly one such source.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "win16/types.h"

namespace win16 {

// One control statement of a DIALOG, with the control keyword resolved to a class and styles
// (PUSHBUTTON -> "BUTTON" with BS_PUSHBUTTON | WS_TABSTOP, ...). Coordinates are dialog units.
struct DialogItemTemplate {
    std::int16_t id;  // -1 for none
    const char* className;  // "BUTTON", "STATIC", "EDIT", "SCROLLBAR"
    const char* text;  // with '&' mnemonics; for an icon control "#<id>" of the icon resource
    std::uint32_t style;  // WS_CHILD | WS_VISIBLE | the keyword's defaults | the statement's styles
    std::int16_t x, y, cx, cy;
};

struct DialogTemplate {
    std::uint32_t style;  // WS_POPUP | ... | DS_SETFONT when a FONT statement is given
    std::int16_t x, y, cx, cy;  // dialog units; cx, cy are the client-area size
    const char* caption;  // "" without a CAPTION statement (never null)
    const char* fontName;  // "MS Sans Serif"; "" with point size 0 without a FONT statement
    std::uint16_t fontPointSize;
    std::span<const DialogItemTemplate> items;
};

struct StringResource {
    std::uint16_t id;
    std::string_view text;  // escapes already resolved ("\n" is a line feed)
};

struct DialogResource {
    std::uint16_t id;
    DialogTemplate dialog;
};

// BITMAP and ICON resources carry the bytes of the .bmp and .ico files they were compiled from.
struct BinaryResource {
    std::uint16_t id;
    std::span<const std::uint8_t> bytes;
};

// Each table is sorted by id, and ids are unique within a table: the lookups binary-search.
struct ResourceTable {
    std::span<const StringResource> strings;
    std::span<const DialogResource> dialogs;
    std::span<const BinaryResource> bitmaps;
    std::span<const BinaryResource> icons;
};

// Defined by the resource compiler's output.
const ResourceTable& ModuleResources();

// Lookups by numeric id; null (or an empty span) when the module has no such resource.
const std::string_view* FindStringResource(UINT id);
const DialogTemplate* FindDialogResource(UINT id);
std::span<const std::uint8_t> FindBitmapResource(UINT id);
std::span<const std::uint8_t> FindIconResource(UINT id);

}  // namespace win16
