// CLarkoWnd: the running saver's window, the full-screen frame with the pursuit animation. Its creation
// reads the settings, takes a device context for the whole run, loads the sprites and icons, starts the
// pursuit model with the target at the cursor, timer 1 and the random generator; its first paint draws the
// target and the pursuer; each tick moves the pursuer one step, drawn and erased by XOR.
#pragma once

#include "saver/saverwnd/fx_wnd.h"
#include "saver/settings/saver_settings.h"

class CLarkoWnd : public CFxWnd {
    DECLARE_DYNCREATE(CLarkoWnd)
public:
    CLarkoWnd();
    ~CLarkoWnd() override;

    static constexpr UINT kTimerId = 1;

    // Draws a sprite bitmap centred on a point of the screen DC by XOR: drawing it twice restores the screen.
    static void DrawSpriteXor(HBITMAP hBitmap, POINT point);

protected:
    SaverSettings m_settings;

    void OnTimer(UINT nIDEvent);
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
    void OnPaint();

private:
    DECLARE_MESSAGE_MAP()
};

// For tests only: puts the drawing state (first-paint flag included) and the pursuit model back to their
// program-start zeros, as a fresh process has them, so that each test can run the saver once. Called only
// while no CLarkoWnd exists; the program itself never calls it.
void ResetPursuitWindowForTest();
