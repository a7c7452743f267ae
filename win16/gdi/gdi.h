// GDI: device contexts on the 32-bit screen framebuffer and on memory bitmaps, bitmaps (1, 4 and 32 bits
// per pixel), brushes, pens, the raster operations used (SRCCOPY, SRCINVERT, the icon masks), and text
// in built-in bitmap faces. Every drawing on the screen tells the backend which rectangle it changed.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "win16/types.h"

inline constexpr int WHITE_BRUSH = 0;
inline constexpr int LTGRAY_BRUSH = 1;
inline constexpr int GRAY_BRUSH = 2;
inline constexpr int DKGRAY_BRUSH = 3;
inline constexpr int BLACK_BRUSH = 4;
inline constexpr int NULL_BRUSH = 5;
inline constexpr int HOLLOW_BRUSH = NULL_BRUSH;
inline constexpr int WHITE_PEN = 6;
inline constexpr int BLACK_PEN = 7;
inline constexpr int NULL_PEN = 8;
inline constexpr int ANSI_VAR_FONT = 12;
inline constexpr int SYSTEM_FONT = 13;

inline constexpr DWORD SRCCOPY = 0x00CC0020;
inline constexpr DWORD SRCPAINT = 0x00EE0086;
inline constexpr DWORD SRCAND = 0x008800C6;
inline constexpr DWORD SRCINVERT = 0x00660046;
inline constexpr DWORD NOTSRCCOPY = 0x00330008;
inline constexpr DWORD PATCOPY = 0x00F00021;
inline constexpr DWORD PATINVERT = 0x005A0049;
inline constexpr DWORD DSTINVERT = 0x00550009;
inline constexpr DWORD BLACKNESS = 0x00000042;
inline constexpr DWORD WHITENESS = 0x00FF0062;

inline constexpr int PS_SOLID = 0;
inline constexpr int PS_DOT = 2;
inline constexpr int PS_NULL = 5;

inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;

inline constexpr int FW_NORMAL = 400;
inline constexpr int FW_BOLD = 700;

// DrawText formats.
inline constexpr UINT DT_LEFT = 0x0000;
inline constexpr UINT DT_CENTER = 0x0001;
inline constexpr UINT DT_RIGHT = 0x0002;
inline constexpr UINT DT_VCENTER = 0x0004;
inline constexpr UINT DT_BOTTOM = 0x0008;
inline constexpr UINT DT_WORDBREAK = 0x0010;
inline constexpr UINT DT_SINGLELINE = 0x0020;
inline constexpr UINT DT_EXPANDTABS = 0x0040;
inline constexpr UINT DT_NOCLIP = 0x0100;
inline constexpr UINT DT_CALCRECT = 0x0400;
inline constexpr UINT DT_NOPREFIX = 0x0800;

// GetObject on a bitmap: the classic 14-byte description.
#pragma pack(push, 2)
struct BITMAP {
    SHORT bmType = 0;
    SHORT bmWidth = 0;
    SHORT bmHeight = 0;
    SHORT bmWidthBytes = 0;
    BYTE bmPlanes = 0;
    BYTE bmBitsPixel = 0;
    DWORD bmBits = 0;  // a far pointer on the original platform; always 0 here
};
#pragma pack(pop)
static_assert(sizeof(BITMAP) == 14);

struct TEXTMETRIC {
    SHORT tmHeight = 0;
    SHORT tmAscent = 0;
    SHORT tmDescent = 0;
    SHORT tmInternalLeading = 0;
    SHORT tmExternalLeading = 0;
    SHORT tmAveCharWidth = 0;
    SHORT tmMaxCharWidth = 0;
    SHORT tmWeight = 0;
};

HGDIOBJ GetStockObject(int fnObject);
BOOL DeleteObject(HGDIOBJ hgdiobj);
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ hgdiobj);
int GetObject(HGDIOBJ hgdiobj, int cbBuffer, void* lpvObject);

HDC CreateCompatibleDC(HDC hdc);
BOOL DeleteDC(HDC hdc);
HBITMAP CreateBitmap(int nWidth, int nHeight, UINT cbPlanes, UINT cbBits, const void* lpvBits);
HBITMAP CreateCompatibleBitmap(HDC hdc, int nWidth, int nHeight);

HBRUSH CreateSolidBrush(COLORREF clrref);
HPEN CreatePen(int fnPenStyle, int nWidth, COLORREF clrref);
HFONT CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int fnWeight, BYTE fbItalic,
                 BYTE fbUnderline, BYTE fbStrikeOut, BYTE fbCharSet, BYTE fbOutputPrecision, BYTE fbClipPrecision,
                 BYTE fbQuality, BYTE fbPitchAndFamily, LPCSTR lpszFace);

BOOL BitBlt(HDC hdcDest, int nXDest, int nYDest, int nWidth, int nHeight, HDC hdcSrc, int nXSrc, int nYSrc,
            DWORD dwRop);
BOOL PatBlt(HDC hdc, int nLeftRect, int nTopRect, int nWidth, int nHeight, DWORD fdwRop);
int FillRect(HDC hdc, const RECT* lprc, HBRUSH hbr);
int FrameRect(HDC hdc, const RECT* lprc, HBRUSH hbr);
void InvertRect(HDC hdc, const RECT* lprc);
BOOL Rectangle(HDC hdc, int nLeftRect, int nTopRect, int nRightRect, int nBottomRect);
DWORD MoveTo(HDC hdc, int nXPos, int nYPos);
BOOL LineTo(HDC hdc, int nXEnd, int nYEnd);
COLORREF SetPixel(HDC hdc, int nXPos, int nYPos, COLORREF clrref);
COLORREF GetPixel(HDC hdc, int nXPos, int nYPos);
// A dotted focus rectangle, drawn by XOR so that drawing it twice removes it.
void DrawFocusRect(HDC hdc, const RECT* lprc);

COLORREF SetTextColor(HDC hdc, COLORREF clrref);
COLORREF GetTextColor(HDC hdc);
COLORREF SetBkColor(HDC hdc, COLORREF clrref);
int SetBkMode(HDC hdc, int fnBkMode);
BOOL TextOut(HDC hdc, int nXStart, int nYStart, LPCSTR lpszString, int cbString);
DWORD GetTextExtent(HDC hdc, LPCSTR lpszString, int cbString);  // MAKELONG(width, height)
BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* lptm);
// '&' marks the next character's underline (unless DT_NOPREFIX); "&&" is a literal '&'.
int DrawText(HDC hdc, LPCSTR lpsz, int cb, RECT* lprc, UINT fuFormat);

namespace win16::gdi {

// Screen device contexts, made by USER for GetDC, GetWindowDC and BeginPaint. `origin` is the screen point
// that the DC's (0, 0) stands for; drawing is clipped to `clip`, a list of screen rectangles (what of the
// window is visible). USER calls SetScreenDCClip again whenever the window moves, appears, disappears or is
// covered, for every DC it has handed out.
HDC CreateScreenDC(POINT origin, std::span<const RECT> clip);
void SetScreenDCClip(HDC hdc, POINT origin, std::span<const RECT> clip);
void ReleaseScreenDC(HDC hdc);

// The classic dialog font at 96 dpi for a template's FONT statement (any face maps to the platform's one
// dialog face; bold is the system font used for captions). Shared, never deleted by callers.
HFONT DialogFont(int pointSize, bool bold = false);

// A bitmap from the bytes of a .bmp file, for USER's LoadBitmap; null when they are no bitmap.
HBITMAP CreateBitmapFromResource(std::span<const std::uint8_t> bmpFile);

// destination = (destination AND andMask) XOR image, in one pass, for USER's DrawIcon: both are width x height
// 0x00RRGGBB pixels, top row first. FALSE for a bad DC or sizes that do not match.
BOOL DrawMaskedImage(HDC hdc, int x, int y, int width, int height, std::span<const std::uint32_t> andMask,
                     std::span<const std::uint32_t> image);

// The text of USER's GrayString in the grey brush's colour (`noBrushColor` when no solid brush is given),
// without background, clipped to cx x cy when they are not 0.
BOOL DrawGrayText(HDC hdc, HBRUSH hbr, COLORREF noBrushColor, std::string_view text, int x, int y, int cx, int cy);

}  // namespace win16::gdi
