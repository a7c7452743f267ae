// CLarkoWnd: the running saver's window, the full-screen frame with the pursuit animation. Its creation
// reads the settings, takes a device context for the whole run, loads the sprites and icons, starts the
// pursuit model with the target at the cursor, timer 1 and the random generator; its first paint draws the
// target and the pursuer; each tick moves the pursuer one step, drawn and erased by XOR.
#pragma once

#include <array>

#include "saver/pursuit/pursuit_model.h"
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
    static constexpr int kSpriteCount = 16;

    // What the window draws with, held from creation to destruction.
    struct DrawingState {
        HDC screenDC;
        std::array<HBITMAP, kSpriteCount> sprites{};
        HICON targetIcon;
        HICON caughtIcon;
        BOOL firstPaintDone = FALSE;
        unsigned tickCount = 0;  // for the trace only
    };

    // One pursuit and one set of drawing resources per process, as there is one saver window: static and zero
    // when the program starts; OnCreate sets them up, OnDestroy gives the resources back, nothing resets them.
    static PursuitState s_pursuit;
    static DrawingState s_drawing;

    SaverSettings m_settings;

    void OnTimer(UINT nIDEvent);
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
    void OnPaint();

private:
    DECLARE_MESSAGE_MAP()
};
