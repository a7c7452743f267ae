// Greyed text: the drawing behind USER's GrayString, the classic text of disabled controls.
#include "win16/gdi/gdi_objects.h"
#include "win16/gdi/text_run.h"

using win16::backend::Rect;

namespace win16::gdi {

// Draws one line of text in the brush's colour, or in noBrushColor when the handle is no brush or
// a hollow one. The background is left alone, and clipping applies only when cx and cy are both
// nonzero. Fails only without a canvas.
BOOL DrawGrayText(HDC hdc, HBRUSH hbr, COLORREF noBrushColor, std::string_view text, int x, int y, int cx, int cy) {
    std::optional<Canvas> canvas = Canvas::Open(hdc);
    if (!canvas) return FALSE;
    const Brush* brush = LookupBrush(hbr);
    const std::uint32_t grey = brush && !brush->hollow ? brush->pixel : ToPixel(noBrushColor);
    Typeface& face = TypefaceOf(canvas->Dc().font);
    const int ox = canvas->OffsetX(), oy = canvas->OffsetY();
    Line line{std::string(text), {}};
    const Rect limit = cx && cy ? Rect{x + ox, y + oy, x + ox + cx, y + oy + cy} : kNoLimit;
    DrawLine(*canvas, face, x + ox, y + oy, line, limit, grey, false);
    return TRUE;
}

}  // namespace win16::gdi
