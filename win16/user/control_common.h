// What the control classes share: per-window state from WM_NCCREATE to WM_NCDESTROY, the messages every
// control answers alike, class registration, and small drawing helpers. Internal to win16/user: included by
// button.cpp, static.cpp, edit.cpp and scrollbar.cpp, by defdlgproc.cpp for the dialog class and by
// popup_menu.cpp for the menu class.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "win16/user/user.h"

namespace win16::dialog {

// A control's window procedure over its state type S (which has an HFONT `font`): a fresh S on WM_NCCREATE
// (a handle may come back from an earlier window), Handle for every message, the state dropped after
// WM_NCDESTROY. References to a state stay valid while other controls come and go.
template <class S>
std::unordered_map<std::uint16_t, S>& ControlStates() {
    static std::unordered_map<std::uint16_t, S> states;
    return states;
}

template <class S, LRESULT (*Handle)(HWND, S&, UINT, WPARAM, LPARAM)>
LRESULT ControlWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto& states = ControlStates<S>();
    if (msg == WM_NCCREATE) states[hwnd.value] = S{};
    auto it = states.find(hwnd.value);
    if (it == states.end()) return DefWindowProc(hwnd, msg, wParam, lParam);
    const LRESULT result = Handle(hwnd, it->second, msg, wParam, lParam);
    if (msg == WM_NCDESTROY) states.erase(hwnd.value);
    return result;
}

// The default of every control: WM_SETFONT / WM_GETFONT keep `font`, a new text or a change of enabling
// repaints, the background is painted with the rest in WM_PAINT; anything else goes to DefWindowProc.
LRESULT DefControlProc(HWND hwnd, HFONT& font, UINT msg, WPARAM wParam, LPARAM lParam);

// A class with the arrow pointer and no background brush (its windows paint their own), where none of that
// name is registered yet.
void RegisterControlClass(const char* name, WNDPROC proc, UINT style);

// Asks for a WM_PAINT of the whole control.
void Redraw(HWND hwnd);

// Tells the parent, if any, of `code` with WM_COMMAND: the control's id, its handle and the code.
void NotifyParent(HWND hwnd, UINT code);

RECT MakeRect(int left, int top, int right, int bottom);
void FillColor(HDC hdc, const RECT& rc, COLORREF color);

}  // namespace win16::dialog
