// The GDI handle table and the stock objects; GetStockObject, DeleteObject, GetObject, brushes and pens.
#include "win16/gdi/gdi_objects.h"

#include <cstring>
#include <memory>
#include <variant>

namespace win16::gdi {
namespace {

using Object = std::variant<Bitmap, Brush, Pen, Font>;

// Handles are indexes into one static vector of these slots. Add fills a free slot, the typed
// lookups reach the object through Find, and DeleteObject empties the slot so that a later Add can
// give its number out again. The stock objects are put in place when the table is first used, and
// the selection count makes DeleteObject refuse an object that is still selected.
struct Slot {
    std::unique_ptr<Object> object;  // heap-held so that lookups stay valid while the table grows
    bool stock = false;
    int selections = 0;
};

// Handle 0 is null; stock objects take fixed handles 1 + their GetStockObject index, and the default
// bitmap the one after the last of them.
constexpr int kStockCount = SYSTEM_FONT + 1;
constexpr std::uint16_t kDefaultBitmapHandle = kStockCount + 1;

std::vector<Slot>& Table();

// Null for handle 0, for a handle past the end and for an emptied slot, so a caller that gets a
// slot may use its object without checking. The slot pointer itself is only good until the table
// next grows.
Slot* Find(HGDIOBJ h) {
    auto& table = Table();
    if (h.value == 0 || h.value >= table.size() || !table[h.value].object) return nullptr;
    return &table[h.value];
}

template <class T>
T* Lookup(HGDIOBJ h) {
    // A live handle of another kind also gives null, because get_if checks which alternative the
    // variant holds.
    Slot* slot = Find(h);
    return slot ? std::get_if<T>(slot->object.get()) : nullptr;
}

HGDIOBJ Add(Object object) {
    auto& table = Table();
    // The search starts above the reserved range, so stock indexes that were left unfilled are
    // never handed out as ordinary handles.
    std::size_t index = kDefaultBitmapHandle + 1;
    while (index < table.size() && table[index].object) ++index;
    // Handles are 16 bits wide: index 0x10000 would wrap to the null handle, so a full table
    // answers null instead.
    if (index >= 0x10000) return HGDIOBJ();
    if (index == table.size()) table.emplace_back();
    table[index].object = std::make_unique<Object>(std::move(object));
    table[index].stock = false;
    table[index].selections = 0;
    return HGDIOBJ(static_cast<std::uint16_t>(index));
}

void SetStock(std::vector<Slot>& table, std::uint16_t handle, Object object) {
    table[handle].object = std::make_unique<Object>(std::move(object));
    table[handle].stock = true;
}

std::vector<Slot>& Table() {
    // Built on the first call, whoever makes it. The size covers every fixed handle and slot 0,
    // which stays empty; SetStock indexes without growing the vector.
    static std::vector<Slot> table = [] {
        std::vector<Slot> t(kDefaultBitmapHandle + 1);
        auto brush = [](std::uint32_t pixel) { return Brush{false, pixel}; };
        SetStock(t, 1 + WHITE_BRUSH, brush(0xFFFFFF));
        SetStock(t, 1 + LTGRAY_BRUSH, brush(0xC0C0C0));
        SetStock(t, 1 + GRAY_BRUSH, brush(0x808080));
        SetStock(t, 1 + DKGRAY_BRUSH, brush(0x404040));
        SetStock(t, 1 + BLACK_BRUSH, brush(0x000000));
        // Hollow is a flag of its own because pixel 0 is also plain black; code that paints has to
        // test it before using the pixel.
        SetStock(t, 1 + NULL_BRUSH, Brush{true, 0});
        SetStock(t, 1 + WHITE_PEN, Pen{PS_SOLID, 1, 0xFFFFFF});
        SetStock(t, 1 + BLACK_PEN, Pen{PS_SOLID, 1, 0x000000});
        SetStock(t, 1 + NULL_PEN, Pen{PS_NULL, 1, 0});
        SetStock(t, 1 + ANSI_VAR_FONT, Font{0, false});
        SetStock(t, 1 + SYSTEM_FONT, Font{0, true});
        SetStock(t, kDefaultBitmapHandle, Bitmap{1, 1, 1, {0x000000, 0xFFFFFF}, {0x000000}});
        return t;
    }();
    return table;
}

}  // namespace

std::uint32_t Bitmap::Nearest(std::uint32_t pixel) const {
    // With no colour table the pixel comes back unchanged, as the loop has nothing to compare.
    std::uint32_t best = palette.empty() ? pixel : palette[0];
    // Above the largest possible distance, 3 * 255 * 255 = 195075, so the first entry is always
    // taken.
    int bestDistance = 1 << 30;
    for (std::uint32_t entry : palette) {
        int dr = static_cast<int>((entry >> 16) & 0xFF) - static_cast<int>((pixel >> 16) & 0xFF);
        int dg = static_cast<int>((entry >> 8) & 0xFF) - static_cast<int>((pixel >> 8) & 0xFF);
        int db = static_cast<int>(entry & 0xFF) - static_cast<int>(pixel & 0xFF);
        int distance = dr * dr + dg * dg + db * db;
        // Strictly less, so the earlier entry wins a tie. With VgaPalette, 0x404040 is 12288 away
        // from both 0x000000 and 0x808080 and becomes black.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = entry;
        }
    }
    return best;
}

void Bitmap::Quantize(const backend::Rect& r) {
    if (palette.empty()) return;
    for (int y = r.top; y < r.bottom; ++y) {
        // No clipping happens here: a rectangle reaching outside the bitmap would index past the
        // row or the pixel vector.
        std::uint32_t* row = pixels.data() + static_cast<std::size_t>(y) * width;
        for (int x = r.left; x < r.right; ++x) row[x] = Nearest(row[x]);
    }
}

Bitmap* LookupBitmap(HGDIOBJ h) { return Lookup<Bitmap>(h); }
Brush* LookupBrush(HGDIOBJ h) { return Lookup<Brush>(h); }
Pen* LookupPen(HGDIOBJ h) { return Lookup<Pen>(h); }
Font* LookupFont(HGDIOBJ h) { return Lookup<Font>(h); }

bool LookupKind(HGDIOBJ h, ObjectKind& kind) {
    Slot* slot = Find(h);
    if (!slot) return false;
    // The cast relies on ObjectKind listing the kinds in the same order as the Object variant;
    // change both together. On failure kind is left untouched.
    kind = static_cast<ObjectKind>(slot->object->index());
    return true;
}

HGDIOBJ AddBitmap(Bitmap bitmap) { return Add(std::move(bitmap)); }
HGDIOBJ AddBrush(Brush brush) { return Add(brush); }
HGDIOBJ AddPen(Pen pen) { return Add(pen); }
HGDIOBJ AddFont(Font font) { return Add(font); }

// Each call needs one matching ReleaseSelection, or DeleteObject keeps refusing the object.
void RetainSelection(HGDIOBJ h) {
    if (Slot* slot = Find(h)) ++slot->selections;
}

void ReleaseSelection(HGDIOBJ h) {
    // The count stops at 0, so a surplus release cannot make it negative and hide a later
    // selection.
    if (Slot* slot = Find(h); slot && slot->selections > 0) --slot->selections;
}

HBITMAP DefaultBitmap() {
    Table();
    return HBITMAP(kDefaultBitmapHandle);
}

const std::vector<std::uint32_t>& VgaPalette() {
    static const std::vector<std::uint32_t> palette = {
        0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
        0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
    };
    return palette;
}

}  // namespace win16::gdi

using namespace win16::gdi;

HGDIOBJ GetStockObject(int fnObject) {
    if (fnObject < 0 || fnObject > SYSTEM_FONT) return HGDIOBJ();
    HGDIOBJ h(static_cast<std::uint16_t>(1 + fnObject));
    ObjectKind kind;
    // The lookup turns indexes within the range that have no object in the table into null
    // handles.
    return LookupKind(h, kind) ? h : HGDIOBJ();
}

// Stock objects survive DeleteObject (it answers TRUE, as the classic one did); an object still selected
// into a device context is not deleted and the call fails.
BOOL DeleteObject(HGDIOBJ hgdiobj) {
    Slot* slot = Find(hgdiobj);
    if (!slot) return FALSE;
    if (slot->stock) return TRUE;
    if (slot->selections > 0) return FALSE;
    // Pointers from earlier lookups dangle from here on, and an old copy of the handle may later
    // name a different object.
    slot->object.reset();
    return TRUE;
}

int GetObject(HGDIOBJ hgdiobj, int cbBuffer, void* lpvObject) {
    // Only bitmaps are described; a brush, pen or font gives 0, like a bad handle.
    const Bitmap* bitmap = LookupBitmap(hgdiobj);
    if (!bitmap) return 0;
    BITMAP bm;
    bm.bmType = 0;
    bm.bmWidth = static_cast<SHORT>(bitmap->width);
    bm.bmHeight = static_cast<SHORT>(bitmap->height);
    // Rows are counted in whole 16-bit words: 17 pixels at 1 bit give (17 + 15) / 16 * 2 = 4
    // bytes.
    bm.bmWidthBytes = static_cast<SHORT>((bitmap->width * bitmap->bitsPerPixel + 15) / 16 * 2);
    bm.bmPlanes = 1;
    bm.bmBitsPixel = static_cast<BYTE>(bitmap->bitsPerPixel);
    // Without a buffer the answer is the size the caller needs to provide.
    if (!lpvObject) return static_cast<int>(sizeof bm);
    int n = cbBuffer < static_cast<int>(sizeof bm) ? cbBuffer : static_cast<int>(sizeof bm);
    if (n <= 0) return 0;
    std::memcpy(lpvObject, &bm, static_cast<std::size_t>(n));
    return n;
}

HBRUSH CreateSolidBrush(COLORREF clrref) { return AddBrush(Brush{false, ToPixel(clrref)}); }

HPEN CreatePen(int fnPenStyle, int nWidth, COLORREF clrref) {
    // A width of 0 or less becomes 1, so a stored pen is at least one pixel wide.
    return AddPen(Pen{fnPenStyle, nWidth < 1 ? 1 : nWidth, ToPixel(clrref)});
}
