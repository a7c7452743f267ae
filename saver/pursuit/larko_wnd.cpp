// The pursuit window: the model of the chase drawn on the saver window, one step per timer tick.
#include "saver/pursuit/larko_wnd.h"

#include "framework/app.h"
#include "framework/paint_dc.h"
#include "saver/pursuit/pursuit_trace.h"
#include "saver/res/resource.h"
#include "win16/gdi/gdi.h"
#include "win16/kernel/kernel.h"

// OnCreate loads the images and starts the model and timer, the first paint draws the opening
// picture, and active ticks then erase the pursuer, step the model and draw the result. The
// pursuer is drawn by XOR, so drawing the same sprite at the same point again removes it;
// s_pursuit must therefore still hold the last drawn frame and position at each erase. The model
// and the drawing handles are static, shared by the class rather than owned by one window.
IMPLEMENT_DYNCREATE(CLarkoWnd, CFxWnd)

BEGIN_MESSAGE_MAP(CLarkoWnd, CFxWnd)
    ON_WM_TIMER()
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
END_MESSAGE_MAP()

PursuitState CLarkoWnd::s_pursuit;
CLarkoWnd::DrawingState CLarkoWnd::s_drawing;

namespace {

constexpr int kSpriteHalf = 17;  // the sprites are 34 x 34: their centre is 17 pixels in
constexpr DWORD kSeedOffset = 13;

POINT ToPoint(PursuitPoint p) { return POINT{p.x, p.y}; }

}  // namespace

CLarkoWnd::CLarkoWnd() = default;
CLarkoWnd::~CLarkoWnd() = default;

int CLarkoWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CFxWnd::OnCreate(lpCreateStruct) == -1) return -1;

    ReadSaverSettings(m_settings.delay, m_settings.distance, m_settings.pwProtected);
    ::SetWindowText(m_hWnd, AfxGetApp()->m_pszAppName);

    // Held until OnDestroy; painting and ticks both draw through it.
    s_drawing.screenDC = ::GetDC(m_hWnd);
    POINT cursor;
    ::GetCursorPos(&cursor);
    const HINSTANCE instance = AfxGetInstanceHandle();
    s_drawing.targetIcon = LoadIcon(instance, IDI_TARGET);
    s_drawing.caughtIcon = LoadIcon(instance, IDI_CAUGHT);
    // The sprite ids must be consecutive and in frame order, because frameIndex selects directly
    // from this array.
    for (int i = 0; i < kSpriteCount; ++i) {
        s_drawing.sprites[i] = LoadBitmap(instance, static_cast<UINT>(IDB_SPRITE_FIRST + i));
    }
    // The distance is the model's unsigned 16-bit step, taken as stored.
    InitialisePursuit(s_pursuit, PursuitPoint{cursor.x, cursor.y}, static_cast<std::uint16_t>(m_settings.distance));

    // The delay is taken as stored, as the timer's unsigned 16-bit interval.
    ::SetTimer(m_hWnd, kTimerId, static_cast<UINT>(m_settings.delay), nullptr);
    // Only the low 16 bits are kept: a tick count of 65530 gives 65543, stored as 7.
    const auto seed = static_cast<std::uint16_t>(GetTickCount() + kSeedOffset);
    SeedRandom(s_pursuit, seed);
    TraceStart(s_pursuit, seed);
    return 0;
}

void CLarkoWnd::OnPaint() {
    // Constructed even when nothing is drawn, because it validates the update region; otherwise
    // WM_PAINT would keep coming.
    CPaintDC dc(this);
    // A repeated XOR draw would erase the pursuer instead of restoring it.
    if (s_drawing.firstPaintDone) return;
    const PursuitState& state = s_pursuit;
    DrawIcon(s_drawing.screenDC, state.target.x, state.target.y, s_drawing.targetIcon);
    DrawSpriteXor(s_drawing.sprites[static_cast<std::size_t>(state.frameIndex)], ToPoint(state.pursuer));
    s_drawing.firstPaintDone = TRUE;
}

void CLarkoWnd::OnTimer(UINT nIDEvent) {
    CFxWnd::OnTimer(nIDEvent);

    TickTrace trace;
    // While deactivated the tick is counted and traced, but the model and picture stay as they
    // are.
    if (m_bDeactivated) {
        trace.still = true;
        TraceTick(++s_drawing.tickCount, trace, s_pursuit);
        return;
    }

    const PursuitState& state = s_pursuit;
    if (state.caught == 1) {
        RECT client;
        ::GetClientRect(m_hWnd, &client);
        Retarget(s_pursuit, client.right, client.bottom);
        DrawIcon(s_drawing.screenDC, state.target.x, state.target.y, s_drawing.targetIcon);
        trace.retargeted = true;
    }
    if (state.caught == 0) {
        // Erases the pursuer, so it must come before the step and CommitMove change the state.
        DrawSpriteXor(s_drawing.sprites[static_cast<std::size_t>(state.frameIndex)], ToPoint(state.pursuer));
    }

    trace.step = StepPursuer(s_pursuit);
    const StepResult& result = trace.step;
    // On a catch the pursuer stays erased and no move is committed; the caught icon is drawn at
    // the target.
    if (result.kind == StepKind::Caught) {
        DrawIcon(s_drawing.screenDC, state.target.x, state.target.y, s_drawing.caughtIcon);
    } else {
        DrawSpriteXor(s_drawing.sprites[static_cast<std::size_t>(result.frameIndex)], ToPoint(result.point));
        CommitMove(s_pursuit, result);
    }
    TraceTick(++s_drawing.tickCount, trace, s_pursuit);
}

void CLarkoWnd::OnDestroy() {
    ::KillTimer(m_hWnd, kTimerId);
    const PursuitState& state = s_pursuit;
    // Erases the last pursuer while its bitmap and the screen DC still exist.
    if (state.caught == 0) {
        DrawSpriteXor(s_drawing.sprites[static_cast<std::size_t>(state.frameIndex)], ToPoint(state.pursuer));
    }
    for (HBITMAP& sprite : s_drawing.sprites) {
        DeleteObject(sprite);
        sprite = nullptr;
    }
    DestroyIcon(s_drawing.targetIcon);
    DestroyIcon(s_drawing.caughtIcon);
    s_drawing.targetIcon = nullptr;
    s_drawing.caughtIcon = nullptr;
    ::ReleaseDC(m_hWnd, s_drawing.screenDC);
    s_drawing.screenDC = nullptr;
    CFxWnd::OnDestroy();
}

void CLarkoWnd::DrawSpriteXor(HBITMAP hBitmap, POINT point) {
    const HDC memoryDC = CreateCompatibleDC(s_drawing.screenDC);
    const HGDIOBJ previous = SelectObject(memoryDC, hBitmap);
    BITMAP bm;
    GetObject(hBitmap, sizeof bm, &bm);
    // The point is the sprite's centre: (100, 80) puts the top left corner at (83, 63).
    BitBlt(s_drawing.screenDC, point.x - kSpriteHalf, point.y - kSpriteHalf, bm.bmWidth, bm.bmHeight, memoryDC, 0, 0,
           SRCINVERT);
    // The bitmap must be deselected, since OnDestroy could not delete it while a DC held it.
    SelectObject(memoryDC, previous);
    DeleteDC(memoryDC);
}
