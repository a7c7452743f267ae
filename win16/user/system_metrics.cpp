// GetSystemMetrics and SystemParametersInfo: the screen's size and its primary monitor from the backend, and
// the fixed sizes of the classic frame.
#include "win16/backend/backend.h"
#include "win16/user/user.h"

int GetSystemMetrics(int nIndex) {
    switch (nIndex) {
    case SM_CXSCREEN:
        return win16::backend::Current().ScreenWidth();
    case SM_CYSCREEN:
        return win16::backend::Current().ScreenHeight();
    case SM_CXVSCROLL:
        return 17;
    case SM_CYHSCROLL:
        return 17;
    case SM_CYCAPTION:
        return 20;
    case SM_CXBORDER:
        return 1;
    case SM_CYBORDER:
        return 1;
    case SM_CXDLGFRAME:
        return 4;
    case SM_CYDLGFRAME:
        return 4;
    case SM_CXICON:
        return 32;
    case SM_CYICON:
        return 32;
    default:
        return 0;
    }
}

// The work area is the primary monitor whole: no desktop panel is known of.
BOOL SystemParametersInfo(UINT uiAction, UINT, void* pvParam, UINT) {
    if (uiAction != SPI_GETWORKAREA || pvParam == nullptr) return FALSE;
    const win16::backend::Rect r = win16::backend::Current().PrimaryMonitor();
    *static_cast<RECT*>(pvParam) = {static_cast<SHORT>(r.left), static_cast<SHORT>(r.top), static_cast<SHORT>(r.right),
                                    static_cast<SHORT>(r.bottom)};
    return TRUE;
}
