// MessageBox: a modal dialog laid out in code around its text: the icon of its style, the text wrapped,
// its buttons centred below; owned by the given window and centred on the screen.
//
// NOTES (classic behaviours left out): MB_ABORTRETRYIGNORE, MB_YESNOCANCEL, MB_RETRYCANCEL, MB_DEFBUTTON2/3,
// the sounds that went with the icons; MB_SYSTEMMODAL is taken as application-modal.
#include <algorithm>
#include <string>
#include <vector>

#include "win16/gdi/gdi.h"
#include "win16/user/dialog_manager.h"

namespace win16::dialog {

namespace {

// Builds a message box without a dialog template. MessageBox turns the style bits into an icon and
// a row of buttons, measures the wrapped text, derives the client size from those, and only then
// creates the window and its items. InitDialog and RunModal take over once all the items exist.
// While the box runs, MessageBoxProc ends it through EndDialog with the id of a button. A failure
// to create or initialise the dialog gives 0.
struct Button {
    int id;
    const char* text;
};

// The order here is the order on screen from left to right, and the first entry becomes the
// default button. Types without a case of their own get a lone OK.
std::vector<Button> ButtonsOf(UINT style) {
    switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    case MB_YESNO:
        return {{IDYES, "&Yes"}, {IDNO, "&No"}};
    default:
        return {{IDOK, "OK"}};
    }
}

// Returns 0 when the style asks for no icon; the caller then reserves no room for one.
UINT IconOf(UINT style) {
    switch (style & MB_ICONMASK) {
    case MB_ICONHAND:
        return IDI_HAND;
    case MB_ICONQUESTION:
        return IDI_QUESTION;
    case MB_ICONEXCLAMATION:
        return IDI_EXCLAMATION;
    case MB_ICONASTERISK:
        return IDI_ASTERISK;
    default:
        return 0;
    }
}

// A button ends the box with its id. Esc (IDCANCEL) ends a box that has a Cancel button, and a box whose
// only button is OK with IDOK; other boxes do not end on Esc.
BOOL MessageBoxProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
    if (msg == WM_INITDIALOG) return TRUE;
    if (msg != WM_COMMAND) return FALSE;
    // Read as signed 16 bits, so 0xFFFF compares as -1.
    const int id = static_cast<SHORT>(wParam);
    if (GetDlgItem(dlg, id)) {
        EndDialog(dlg, id);
    } else if (id == IDCANCEL && GetDlgItem(dlg, IDOK) && Items(dlg).size() <= 3) {
        // A box with only OK has at most three items: icon, text and button. The loop tells
        // buttons from static items by their dialog code, so the icon and the text do not count
        // against it.
        bool onlyOk = true;
        for (HWND h : Items(dlg))
            if (GetDlgCtrlID(h) != IDOK && (SendMessage(h, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON)) onlyOk = false;
        if (onlyOk) EndDialog(dlg, IDOK);
    }
    return TRUE;
}

struct Size {
    int cx = 0, cy = 0;
};

// Measures in a memory DC, so no window is needed yet. The font must be the one the text control
// gets later, or its lines would break elsewhere than measured.
Size TextSize(HFONT font, const char* text, int maxWidth) {
    HDC dc = CreateCompatibleDC(HDC{});
    HGDIOBJ old = SelectObject(dc, font);
    // Only the width matters on entry: DT_CALCRECT keeps it as the wrapping limit and sets the
    // bottom from the lines needed.
    RECT rc{0, 0, static_cast<SHORT>(maxWidth), 0};
    DrawText(dc, text, -1, &rc, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
    SelectObject(dc, old);
    DeleteDC(dc);
    return {rc.right - rc.left, rc.bottom - rc.top};
}

}  // namespace

}  // namespace win16::dialog

int MessageBox(HWND hwndParent, LPCSTR lpszText, LPCSTR lpszTitle, UINT fuStyle) {
    using namespace win16::dialog;
    constexpr int kIconSize = 32;
    const char* text = lpszText ? lpszText : "";
    HFONT font = GetStockObject(SYSTEM_FONT);
    int baseX = 0, baseY = 0;
    FontBaseUnits(font, baseX, baseY);

    // Sized for and centred on the primary monitor.
    RECT work;
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    const int margin = baseX * 2;
    const UINT iconId = IconOf(fuStyle);
    HICON icon = iconId ? LoadIcon(HINSTANCE{}, iconId) : HICON{};
    const int iconCx = icon ? kIconSize + margin : 0;

    // With a work area 640 wide, baseX 8 and an icon, this is 400 - 48 - 32 = 320 pixels. The
    // floor of eight base widths keeps the limit positive on a narrow screen.
    const int maxText = std::max(baseX * 8, (work.right - work.left) * 5 / 8 - iconCx - 2 * margin);
    const Size textSize = TextSize(font, text, maxText);
    const std::vector<Button> buttons = ButtonsOf(fuStyle);
    const int buttonCx = baseX * 10;
    const int buttonCy = baseY * 14 / 8;
    const int buttonGap = baseX * 2;
    // There is one gap fewer than buttons: with baseX 8, two buttons take 2 * 80 + 16 = 176
    // pixels.
    const int buttonsCx =
        static_cast<int>(buttons.size()) * buttonCx + (static_cast<int>(buttons.size()) - 1) * buttonGap;

    const int bodyCy = std::max(textSize.cy, icon ? kIconSize : 0);
    // The wider of the text row and the button row decides, so a short text never cuts off the
    // buttons.
    const int clientCx = std::max(margin + iconCx + textSize.cx + margin, buttonsCx + 2 * margin);
    const int clientCy = margin + bodyCy + margin + buttonCy + margin * 3 / 4;

    DialogWindowSpec request;
    request.caption = lpszTitle ? lpszTitle : "";
    request.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    request.clientCx = clientCx;
    request.clientCy = clientCy;
    request.owner = hwndParent;
    request.instance = win16::ProgramInstance();
    request.proc = MessageBoxProc;
    request.font = font;
    HWND dlg = CreateDialogWindow(request);
    if (!dlg) return 0;

    RECT window;
    GetWindowRect(dlg, &window);
    const int cx = window.right - window.left, cy = window.bottom - window.top;
    // The outer size includes frame and caption, so it is read back from the created window before
    // centring.
    MoveWindow(dlg, (work.left + work.right - cx) / 2, (work.top + work.bottom - cy) / 2, cx, cy, FALSE);

    if (icon) {
        HWND iconCtl = CreateItem(dlg, kStaticClass, "", WS_VISIBLE | SS_ICON, margin,
                                  margin + (bodyCy - kIconSize) / 2, kIconSize, kIconSize, -1);
        if (iconCtl) SendMessage(iconCtl, STM_SETICON, icon.value, 0);
    }
    // The shorter of icon and text is centred on the taller: a 16-pixel line beside the icon
    // starts 8 pixels lower.
    HWND textCtl = CreateItem(dlg, kStaticClass, text, WS_VISIBLE | SS_LEFT | SS_NOPREFIX, margin + iconCx,
                              margin + (bodyCy - textSize.cy) / 2, textSize.cx, textSize.cy, -1);
    if (textCtl) SendMessage(textCtl, WM_SETFONT, font.value, FALSE);
    int x = (clientCx - buttonsCx) / 2;
    // Mirrors the sum in clientCy; change the bottom margin in both places.
    const int y = clientCy - margin * 3 / 4 - buttonCy;
    bool first = true;
    for (const Button& b : buttons) {
        const DWORD style =
            WS_VISIBLE | WS_TABSTOP | (first ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | (first ? WS_GROUP : 0);
        HWND ctl = CreateItem(dlg, kButtonClass, b.text, style, x, y, buttonCx, buttonCy, b.id);
        if (ctl) SendMessage(ctl, WM_SETFONT, font.value, FALSE);
        if (first)
            if (DialogState* state = Find(dlg)) {
                // The dialog state must name the same button that was created with the default
                // look.
                state->defId = b.id;
                state->defLook = ctl;
            }
        first = false;
        x += buttonCx + buttonGap;
    }
    if (!InitDialog(dlg, true)) return 0;
    return RunModal(dlg);
}
