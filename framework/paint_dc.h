// CDC and CPaintDC: device-context objects; CPaintDC brackets a WM_PAINT handler with BeginPaint/EndPaint.
#pragma once

#include "win16/gdi/gdi.h"
#include "win16/user/user.h"

class CWnd;

class CDC {
public:
    CDC() = default;
    virtual ~CDC() = default;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    HDC GetSafeHdc() const { return m_hDC; }
    operator HDC() const { return m_hDC; }

    HDC m_hDC;
};

// Constructed at the top of an OnPaint handler: BeginPaint (which erases the invalid area with the class
// brush) on construction, EndPaint on destruction. m_ps holds the paint information.
class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;

    PAINTSTRUCT m_ps;

protected:
    HWND m_hWnd;
};
