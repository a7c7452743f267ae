// The platform's basic types: the 16-bit integers, handles, points and rectangles the saver is written in.
#pragma once

#include <cstddef>
#include <cstdint>

// Integer types keep the widths of the original 16-bit platform: the saver relies on 16-bit BOOL, UINT and
// WPARAM, signed 16-bit points and 32-bit LPARAM and tick counts.
using BOOL = std::int16_t;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using UINT = std::uint16_t;
using SHORT = std::int16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using WPARAM = std::uint16_t;
using LPARAM = std::int32_t;
using LRESULT = std::int32_t;
using ATOM = std::uint16_t;
using COLORREF = std::uint32_t;
using LPSTR = char*;
using LPCSTR = const char*;

inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;

// Handles are 16-bit values, as on the original platform: a window handle fits in a 16-bit dialog result and
// in one half of an LPARAM. Each kind is its own type so that a bitmap cannot be passed where a window goes.
template <class Tag>
struct Handle {
    std::uint16_t value = 0;

    constexpr Handle() = default;
    constexpr Handle(std::nullptr_t) {}
    constexpr explicit Handle(std::uint16_t v) : value(v) {}
    constexpr explicit operator bool() const { return value != 0; }
    friend constexpr bool operator==(Handle, Handle) = default;
};

using HWND = Handle<struct HWNDTag>;
using HINSTANCE = Handle<struct HINSTANCETag>;
using HDC = Handle<struct HDCTag>;
using HGDIOBJ = Handle<struct HGDIOBJTag>;  // any GDI object: bitmap, brush, pen, font
using HBITMAP = HGDIOBJ;
using HBRUSH = HGDIOBJ;
using HPEN = HGDIOBJ;
using HFONT = HGDIOBJ;
using HICON = Handle<struct HICONTag>;
using HCURSOR = Handle<struct HCURSORTag>;
using HMENU = Handle<struct HMENUTag>;
using HTASK = Handle<struct HTASKTag>;

struct POINT {
    SHORT x = 0;
    SHORT y = 0;
    friend constexpr bool operator==(POINT, POINT) = default;
};

struct SIZE {
    SHORT cx = 0;
    SHORT cy = 0;
    friend constexpr bool operator==(SIZE, SIZE) = default;
};

struct RECT {
    SHORT left = 0;
    SHORT top = 0;
    SHORT right = 0;
    SHORT bottom = 0;
    friend constexpr bool operator==(RECT, RECT) = default;
};

constexpr WORD LOWORD(DWORD v) { return static_cast<WORD>(v & 0xFFFF); }
constexpr WORD HIWORD(DWORD v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
constexpr BYTE LOBYTE(WORD v) { return static_cast<BYTE>(v & 0xFF); }
constexpr LPARAM MAKELPARAM(WORD lo, WORD hi) {
    return static_cast<LPARAM>(static_cast<DWORD>(lo) | (static_cast<DWORD>(hi) << 16));
}
constexpr LONG MAKELONG(WORD lo, WORD hi) { return MAKELPARAM(lo, hi); }
constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }

// Resource ids are numbers; this keeps the classic spelling at call sites.
constexpr UINT MAKEINTRESOURCE(UINT id) { return id; }

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using DLGPROC = BOOL (*)(HWND, UINT, WPARAM, LPARAM);
using TIMERPROC = void (*)(HWND, UINT, UINT, DWORD);
