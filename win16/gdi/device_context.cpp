// Device contexts: screen DCs for USER (origin and clip list) and memory DCs over a selected bitmap;
// SelectObject, CreateCompatibleDC, DeleteDC.
#include "win16/gdi/device_context.h"

#include <algorithm>
#include <memory>

#include "win16/gdi/gdi_objects.h"

namespace win16::gdi {
namespace {

// A handle's value is its index here. The records are held by pointer, so a DeviceContext stays at
// its address when the table grows.
std::vector<std::unique_ptr<DeviceContext>>& Table() {
    static std::vector<std::unique_ptr<DeviceContext>> table(1);  // handle 0 is null
    return table;
}

// Takes the lowest free slot, so the handle of a destroyed DC can come to name a newer one.
HDC Add(std::unique_ptr<DeviceContext> dc) {
    auto& table = Table();
    std::size_t index = 1;
    while (index < table.size() && table[index]) ++index;
    // A handle holds 16 bits: 0xFFFF is the last usable index, and past it the caller gets the
    // null handle.
    if (index >= 0x10000) return HDC();
    if (index == table.size()) table.emplace_back();
    table[index] = std::move(dc);
    return HDC(static_cast<std::uint16_t>(index));
}

// Every DC starts with the classic defaults: white brush, black pen, the system font.
std::unique_ptr<DeviceContext> NewDC(bool memory) {
    auto dc = std::make_unique<DeviceContext>();
    dc->memory = memory;
    dc->brush = GetStockObject(WHITE_BRUSH);
    dc->pen = GetStockObject(BLACK_PEN);
    dc->font = GetStockObject(SYSTEM_FONT);
    // These holds are given back by Destroy, or by SelectObject when another object takes the
    // place.
    RetainSelection(dc->brush);
    RetainSelection(dc->pen);
    RetainSelection(dc->font);
    return dc;
}

// Sets the bitmap and its clip together but leaves the selection holds to the caller. A handle
// that names no bitmap gives an empty clip, so nothing is drawn.
void SelectBitmap(DeviceContext& dc, HBITMAP h) {
    const Bitmap* bitmap = LookupBitmap(h);
    dc.bitmap = h;
    dc.clip.assign(1, backend::Rect{0, 0, bitmap ? bitmap->width : 0, bitmap ? bitmap->height : 0});
}

void Destroy(HDC hdc) {
    auto& table = Table();
    DeviceContext* dc = LookupDC(hdc);
    if (!dc) return;
    for (HGDIOBJ h : {dc->bitmap, dc->brush, dc->pen, dc->font}) ReleaseSelection(h);
    // The slot is emptied, not erased: erasing would shift the later DCs away from their handles.
    table[hdc.value].reset();
}

}  // namespace

DeviceContext* LookupDC(HDC hdc) {
    auto& table = Table();
    return hdc.value < table.size() ? table[hdc.value].get() : nullptr;
}

std::uint32_t PatternOf(const DeviceContext& dc) {
    const Brush* brush = LookupBrush(dc.brush);
    return brush && !brush->hollow ? brush->pixel : 0;
}

// The canvas borrows the DC and the bitmap's pixels, so it must not outlive either. Which of
// bitmap_ and screen_ is set decides the path in the other methods.
std::optional<Canvas> Canvas::Open(HDC hdc) {
    DeviceContext* dc = LookupDC(hdc);
    if (!dc) return std::nullopt;
    Canvas canvas;
    canvas.dc_ = dc;
    if (dc->memory) {
        Bitmap* bitmap = LookupBitmap(dc->bitmap);
        if (!bitmap) return std::nullopt;
        canvas.bitmap_ = bitmap;
        canvas.pixels_ = bitmap->pixels.data();
        canvas.width_ = canvas.pitch_ = bitmap->width;
        canvas.height_ = bitmap->height;
    } else {
        backend::TiledScreen& screen = backend::Current().Screen();
        canvas.screen_ = &screen;
        canvas.width_ = screen.Width();
        canvas.height_ = screen.Height();
    }
    canvas.bounds_ = {0, 0, canvas.width_, canvas.height_};
    return canvas;
}

// Right and bottom edges are outside: a clip from 0 to 10 shows x 9 but not x 10.
bool Canvas::Visible(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
    for (const backend::Rect& c : dc_->clip)
        if (x >= c.left && x < c.right && y >= c.top && y < c.bottom) return true;
    return false;
}

// Neither clips nor checks bounds; the caller keeps the row and both ends within the surface.
void Canvas::ReadRow(int y, int left, int right, std::uint32_t* out) const {
    if (screen_)
        screen_->ReadRow(y, left, right, out);
    else
        std::copy(At(left, y), At(right, y), out);
}

// The screen is written by SetPixel because no tile is open outside Visit. A caller must follow
// its Put calls with Report, or the change goes unannounced.
void Canvas::Put(int x, int y, std::uint32_t pixel) const {
    if (!Visible(x, y)) return;
    if (!screen_) {
        *At(x, y) = pixel;
        return;
    }
    screen_->SetPixel(x, y, pixel);
}

void Canvas::Report(const backend::Rect& surfaceRect) const {
    for (const backend::Rect& c : dc_->clip) {
        const backend::Rect r = Intersect(Intersect(surfaceRect, c), bounds_);
        if (!r.empty()) Changed(r);
    }
}

void Canvas::Changed(const backend::Rect& r) const {
    if (bitmap_)
        bitmap_->Quantize(r);
    else
        backend::Current().Invalidate(r);
}

// If the table is full, the null handle passes through SetScreenDCClip without effect and is
// returned.
HDC CreateScreenDC(POINT origin, std::span<const RECT> clip) {
    HDC hdc = Add(NewDC(false));
    SetScreenDCClip(hdc, origin, clip);
    return hdc;
}

// Replaces the whole clip and keeps the selected objects. With no rectangle left after the empty
// ones are dropped, drawing on the DC has no effect.
void SetScreenDCClip(HDC hdc, POINT origin, std::span<const RECT> clip) {
    DeviceContext* dc = LookupDC(hdc);
    if (!dc || dc->memory) return;
    dc->origin = origin;
    dc->clip.clear();
    for (const RECT& r : clip) {
        backend::Rect rect{r.left, r.top, r.right, r.bottom};
        if (!rect.empty()) dc->clip.push_back(rect);
    }
}

void ReleaseScreenDC(HDC hdc) {
    DeviceContext* dc = LookupDC(hdc);
    if (dc && !dc->memory) Destroy(hdc);
}

}  // namespace win16::gdi

using namespace win16::gdi;

// The argument is ignored: each memory DC starts on the default bitmap, whatever DC it is to be
// compatible with.
HDC CreateCompatibleDC(HDC) {
    auto dc = NewDC(true);
    SelectBitmap(*dc, DefaultBitmap());
    RetainSelection(dc->bitmap);
    return Add(std::move(dc));
}

// Refuses screen DCs, which end through ReleaseScreenDC.
BOOL DeleteDC(HDC hdc) {
    DeviceContext* dc = LookupDC(hdc);
    if (!dc || !dc->memory) return FALSE;
    Destroy(hdc);
    return TRUE;
}

// Returns the object selected before. A bitmap goes only into a memory DC, and into one DC at a time.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ hgdiobj) {
    DeviceContext* dc = LookupDC(hdc);
    ObjectKind kind;
    if (!dc || !LookupKind(hgdiobj, kind)) return HGDIOBJ();
    HGDIOBJ* slot = nullptr;
    switch (kind) {
    case ObjectKind::Bitmap:
        if (!dc->memory) return HGDIOBJ();
        // The default bitmap is exempt because every fresh memory DC holds it at once; choosing
        // the DC's own bitmap again is allowed too.
        if (hgdiobj != dc->bitmap && hgdiobj != DefaultBitmap()) {
            for (std::size_t i = 1; i < Table().size(); ++i)
                if (Table()[i] && Table()[i]->memory && Table()[i]->bitmap == hgdiobj) return HGDIOBJ();
        }
        slot = &dc->bitmap;
        break;
    case ObjectKind::Brush:
        slot = &dc->brush;
        break;
    case ObjectKind::Pen:
        slot = &dc->pen;
        break;
    case ObjectKind::Font:
        slot = &dc->font;
        break;
    }
    HGDIOBJ previous = *slot;
    // The new object is held before the old one is released, so selecting the same object again
    // never leaves it without a hold in between.
    RetainSelection(hgdiobj);
    ReleaseSelection(previous);
    // A bitmap goes through SelectBitmap because the clip must follow the new bitmap's size.
    if (kind == ObjectKind::Bitmap)
        SelectBitmap(*dc, hgdiobj);
    else
        *slot = hgdiobj;
    return previous;
}
