// The dialog manager's internal contract: per-dialog state, the control classes, the shared modal loop.
// Internal to win16/user: dialog_template.cpp makes dialogs, dialog_box.cpp runs them, defdlgproc.cpp is the
// dialog class's window procedure, dialog_navigation.cpp the keyboard, messagebox.cpp a dialog built in code.
#pragma once

#include <string>
#include <vector>

#include "win16/kernel/resource.h"
#include "win16/user/user.h"
#include "win16/user/window_identity.h"

namespace win16::dialog {

inline constexpr const char* kDialogClass = "#32770";
inline constexpr const char* kButtonClass = "BUTTON";
inline constexpr const char* kStaticClass = "STATIC";
inline constexpr const char* kEditClass = "EDIT";
inline constexpr const char* kScrollBarClass = "SCROLLBAR";

// A click on a button as if by the mouse (the dialog manager's mnemonics): check boxes toggle, then
// BN_CLICKED goes to the parent. The number the later platforms gave the same message.
inline constexpr UINT BM_CLICK = 0x00F5;
// HIWORD of DM_GETDEFID's answer when the dialog has a default button.
inline constexpr WORD DC_HASDEFID = 0x534B;

// What DefDlgProc keeps for each dialog window, from WM_NCCREATE to WM_NCDESTROY.
struct DialogState {
    user::WindowIdentity window;  // so that a reused handle is not taken for this dialog
    DLGPROC proc = nullptr;
    HFONT font;
    int baseX = 0, baseY = 0;  // the font's base units, for MapDialogRect
    HWND owner;
    bool ownerDisabled = false;  // this dialog disabled its owner and must enable it again
    bool ended = false;
    int result = 0;
    int defId = IDOK;
    HWND focus;  // the control to give the focus back to when the dialog is activated
    HWND defLook;  // the push button drawn as default right now
    struct Call {
        UINT msg;
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<Call> calls;  // messages the dialog procedure is handling now (re-entry guard)
};

// Handed to CreateWindowEx as lpCreateParams; DefDlgProc takes it on WM_NCCREATE.
struct DialogCreation {
    DLGPROC proc = nullptr;
    HFONT font;
    int baseX = 0, baseY = 0;
};

// A dialog window without its controls: the class, the frame around the client size, the font.
struct DialogWindowSpec {
    const char* caption = "";
    DWORD style = 0;  // WS_VISIBLE is ignored: InitDialog shows the dialog
    int x = 0, y = 0;  // screen position of the window
    int clientCx = 0, clientCy = 0;
    HWND owner;
    HINSTANCE instance;
    DLGPROC proc = nullptr;
    HFONT font;
};
HWND CreateDialogWindow(const DialogWindowSpec& request);
// Sends WM_INITDIALOG once the controls exist, puts the focus where its answer says, then shows the dialog
// when asked. False when the dialog is gone afterwards.
bool InitDialog(HWND hwndDlg, bool show);

// Makes the dialog of a template owned by hwndOwner, up to and including WM_INITDIALOG and its showing.
// Null when the dialog or one of its controls cannot be made.
HWND CreateFromTemplate(const DialogTemplate& tpl, HINSTANCE hinst, HWND hwndOwner, DLGPROC dlgprc);

// Null for a window that is no dialog (or is already gone).
DialogState* Find(HWND hwndDlg);

// Registers the dialog class and the control classes (BUTTON, STATIC, EDIT, SCROLLBAR) where they are not
// registered yet. USER calls it when it makes its desktop (at first use and after a reset); dialog creation
// calls it too, for a class unregistered meanwhile.
void RegisterClasses();
// One per control file, called by RegisterClasses.
void RegisterButtonClass();
void RegisterStaticClass();
void RegisterEditClass();
void RegisterScrollBarClass();

// Creates a control of the dialog; the order of creation is the tab order.
// Coordinates are pixels in the dialog's client area. Null when the window cannot be made.
HWND CreateItem(HWND hwndDlg, const char* className, const char* text, DWORD style, int x, int y, int cx, int cy,
                int id);

// The dialog's controls in tab order (the order of creation, which is the Z-order from the top).
std::vector<HWND> Items(HWND hwndDlg);

// Moves the focus to a control the way the dialog manager does: an edit field gets all its text selected.
void SetDialogFocus(HWND hwndDlg, HWND hwndCtrl);
// Gives the default-button look to the focused push button, or back to the default button.
void UpdateDefaultLook(HWND hwndDlg);

// Runs the modal loop of a made dialog: disables the owner, shows the dialog, dispatches until EndDialog,
// destroys the dialog and returns its result. A WM_QUIT ends the loop with 0 and is posted again.
int RunModal(HWND hwndDlg);

// The base units of a font: average character width and height.
void FontBaseUnits(HFONT font, int& baseX, int& baseY);

// The control's text in one string (no '&' processing).
std::string WindowText(HWND hwnd);

// The application-wide dialog colours and their brush (SetDialogColors).
COLORREF DialogBackground();
COLORREF DialogText();
HBRUSH DialogBrush();

// The colours a control paints with: asks its parent by WM_CTLCOLOR, and falls back to the system colours
// (white field, black text) when the parent does not answer.
HBRUSH ControlColors(HWND hwndCtrl, HDC hdc, UINT ctlColorType);

}  // namespace win16::dialog
