// Lookups of the module's resources by id, over the tables the resource compiler emits sorted by id.
#include "win16/kernel/resource.h"

#include <algorithm>

namespace win16 {

namespace {

// Binary-searches one resource table for an id; the four public lookups differ only in the table
// they pass and the field they hand out. Results refer to the table's own data rather than to a
// copy.
template <class Entry>
const Entry* findById(std::span<const Entry> entries, UINT id) {
    const auto found =
        std::lower_bound(entries.begin(), entries.end(), id, [](const Entry& e, UINT wanted) { return e.id < wanted; });
    // The search stops at the first id not below the wanted one: among 1, 5 and 9, a lookup of 6
    // lands on 9 and must be rejected.
    return found != entries.end() && found->id == id ? &*found : nullptr;
}

}  // namespace

const std::string_view* FindStringResource(UINT id) {
    const StringResource* found = findById(ModuleResources().strings, id);
    return found ? &found->text : nullptr;
}

const DialogTemplate* FindDialogResource(UINT id) {
    const DialogResource* found = findById(ModuleResources().dialogs, id);
    return found ? &found->dialog : nullptr;
}

std::span<const std::uint8_t> FindBitmapResource(UINT id) {
    const BinaryResource* found = findById(ModuleResources().bitmaps, id);
    return found ? found->bytes : std::span<const std::uint8_t>{};
}

std::span<const std::uint8_t> FindIconResource(UINT id) {
    const BinaryResource* found = findById(ModuleResources().icons, id);
    return found ? found->bytes : std::span<const std::uint8_t>{};
}

}  // namespace win16
