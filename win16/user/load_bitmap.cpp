// LoadBitmap: a bitmap from the module's .bmp resources, made by GDI.
#include "win16/gdi/gdi.h"
#include "win16/kernel/resource.h"
#include "win16/user/user.h"

HBITMAP LoadBitmap(HINSTANCE, UINT idBitmap) {
    return win16::gdi::CreateBitmapFromResource(win16::FindBitmapResource(idBitmap));
}
