// GrayString: the classic greyed text of disabled controls.
#include "win16/gdi/gdi_objects.h"
#include "win16/gdi/text_run.h"
#include "win16/user/user.h"

using namespace win16::gdi;
using win16::backend::Rect;

// The string in the grey brush's colour (grey 128 when no solid brush is given), without background,
// clipped to cx x cy when they are not 0. lpData is the string as a pointer token (win16::PointerToLParam);
// the output function of the classic call is not offered. cch 0 means up to the terminator.
BOOL GrayString(HDC hdc, HBRUSH hbr, void*, LPARAM lpData, int cch, int x, int y, int cx, int cy) {
    std::optional<Canvas> canvas = Canvas::Open(hdc);
    const auto* text = static_cast<const char*>(win16::LParamToPointer(lpData));
    if (!canvas || !text) return FALSE;
    const Brush* brush = LookupBrush(hbr);
    const std::uint32_t grey = brush && !brush->hollow ? brush->pixel : 0x808080;
    Typeface& face = TypefaceOf(canvas->Dc().font);
    const int ox = canvas->OffsetX(), oy = canvas->OffsetY();
    Line line{std::string(Text(text, cch == 0 ? -1 : cch)), {}};
    const Rect limit = cx && cy ? Rect{x + ox, y + oy, x + ox + cx, y + oy + cy} : kNoLimit;
    DrawLine(*canvas, face, x + ox, y + oy, line, limit, grey, false);
    return TRUE;
}
