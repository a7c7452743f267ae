// Dialog templates to windows: the dialog window from the template's style, caption and font, its controls,
// WM_SETFONT and WM_INITDIALOG.
#include "win16/gdi/gdi.h"
#include "win16/kernel/resource.h"
#include "win16/user/dialog_manager.h"

namespace win16::dialog {

// Measures on a temporary memory DC, so no window is needed and CreateFromTemplate can convert
// positions before the dialog exists.
void FontBaseUnits(HFONT font, int& baseX, int& baseY) {
    HDC dc = CreateCompatibleDC(HDC{});
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRIC tm;
    GetTextMetrics(dc, &tm);
    // The font is deselected before the DC goes, since the caller still owns and uses it.
    SelectObject(dc, old);
    DeleteDC(dc);
    // At least 1, because a base of zero would collapse every converted size to nothing.
    baseX = tm.tmAveCharWidth > 0 ? tm.tmAveCharWidth : 1;
    baseY = tm.tmHeight > 0 ? tm.tmHeight : 1;
}

namespace {

// Multiplies before dividing to lose less in rounding: 7 units at base 7 give 49 / 4 = 12.
// MapDialogRect uses the same formula, so its results line up with the controls placed here.
int ToPixelsX(int du, int baseX) { return du * baseX / 4; }
int ToPixelsY(int du, int baseY) { return du * baseY / 8; }

}  // namespace

HWND CreateDialogWindow(const DialogWindowSpec& request) {
    RegisterClasses();
    // Lives on this stack frame, so it may be read only while CreateWindowEx is running.
    DialogCreation creation;
    creation.proc = request.proc;
    creation.font = request.font;
    FontBaseUnits(request.font, creation.baseX, creation.baseY);
    DWORD exStyle = 0;
    if (request.style & DS_MODALFRAME) exStyle |= WS_EX_DLGMODALFRAME;
    if (request.style & DS_SYSMODAL) exStyle |= WS_EX_TOPMOST;
    HWND dlg = CreateWindowEx(exStyle, kDialogClass, request.caption, request.style & ~WS_VISIBLE, request.x, request.y,
                              request.clientCx, request.clientCy, request.owner, HMENU{}, request.instance, &creation);
    if (!dlg) return HWND{};
    DialogState* state = Find(dlg);
    // Without its state the window could not work as a dialog, so it is destroyed and reported as
    // a failure.
    if (!state) {
        DestroyWindow(dlg);
        return HWND{};
    }
    state->owner = GetWindow(dlg, GW_OWNER);  // the top-level window the given owner lies in

    // The size asked for is the client area's: grow the window by whatever frame its style gives it.
    RECT window, client;
    GetWindowRect(dlg, &window);
    GetClientRect(dlg, &client);
    const int frameCx = (window.right - window.left) - (client.right - client.left);
    const int frameCy = (window.bottom - window.top) - (client.bottom - client.top);
    // The window was first made with the client size as its outer size. If 200 wide left a client
    // area of 194, the frame is 6 and the window grows to 206.
    MoveWindow(dlg, window.left, window.top, request.clientCx + frameCx, request.clientCy + frameCy, FALSE);
    SendMessage(dlg, WM_SETFONT, request.font.value, FALSE);
    return dlg;
}

bool InitDialog(HWND dlg, bool show) {
    HWND firstTab = GetNextDlgTabItem(dlg, HWND{}, FALSE);
    // A nonzero answer lets the dialog manager set the focus. The procedure may have destroyed the
    // dialog meanwhile, hence the IsWindow check before touching it.
    if (SendMessage(dlg, WM_INITDIALOG, firstTab.value, 0) && IsWindow(dlg)) {
        if (firstTab) SetDialogFocus(dlg, firstTab);
    } else if (DialogState* s = Find(dlg)) {
        // The procedure put the focus where it wants it (or left it); the dialog gives it back there.
        HWND f = GetFocus();
        if (f && GetParent(f) == dlg) s->focus = f;
    }
    // Tested after both branches, because moving the focus sends messages too and their handlers
    // can end the dialog.
    if (!IsWindow(dlg)) return false;
    if (show) ShowWindow(dlg, SW_SHOWNORMAL);
    return true;
}

HWND CreateFromTemplate(const DialogTemplate& tpl, HINSTANCE hinst, HWND hwndOwner, DLGPROC dlgprc) {
    DialogWindowSpec request;
    request.font = tpl.fontPointSize > 0 ? win16::gdi::DialogFont(tpl.fontPointSize) : GetStockObject(SYSTEM_FONT);
    int baseX = 0, baseY = 0;
    FontBaseUnits(request.font, baseX, baseY);
    POINT origin{static_cast<SHORT>(ToPixelsX(tpl.x, baseX)), static_cast<SHORT>(ToPixelsY(tpl.y, baseY))};
    // Template positions are relative to the owner's client area; with DS_ABSALIGN or no owner
    // they are already screen coordinates.
    if (!(tpl.style & DS_ABSALIGN) && hwndOwner) ClientToScreen(hwndOwner, &origin);
    request.caption = tpl.caption;
    request.style = tpl.style;
    request.x = origin.x;
    request.y = origin.y;
    request.clientCx = ToPixelsX(tpl.cx, baseX);
    request.clientCy = ToPixelsY(tpl.cy, baseY);
    request.owner = hwndOwner;
    request.instance = hinst;
    request.proc = dlgprc;
    HWND dlg = CreateDialogWindow(request);
    if (!dlg) return HWND{};

    for (const DialogItemTemplate& item : tpl.items) {
        HWND ctl = CreateItem(dlg, item.className, item.text, item.style, ToPixelsX(item.x, baseX),
                              ToPixelsY(item.y, baseY), ToPixelsX(item.cx, baseX), ToPixelsY(item.cy, baseY), item.id);
        if (!ctl) {
            // Destroying the dialog takes the controls made so far with it, so no half-built
            // dialog is left.
            DestroyWindow(dlg);
            return HWND{};
        }
        SendMessage(ctl, WM_SETFONT, request.font.value, FALSE);
        // The control itself says whether it is a default button. If several do, the last one
        // wins; if none does, defId stays IDOK. Recording defLook tells UpdateDefaultLook which
        // button to change back when the focus moves.
        if (SendMessage(ctl, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) {
            if (DialogState* state = Find(dlg)) {
                state->defId = item.id;
                state->defLook = ctl;
            }
        }
    }
    // Null here can also mean that every control was made but the dialog was destroyed during its
    // initialisation.
    return InitDialog(dlg, (tpl.style & WS_VISIBLE) != 0) ? dlg : HWND{};
}

}  // namespace win16::dialog
