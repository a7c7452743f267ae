// The pursuit window: the model of the chase drawn on the saver window, one step per timer tick.
#include "saver/pursuit/larko_wnd.h"

#include <array>

#include "framework/app.h"
#include "framework/paint_dc.h"
#include "saver/pursuit/pursuit_model.h"
#include "saver/res/resource.h"
#include "win16/gdi/gdi.h"
#include "win16/kernel/kernel.h"

IMPLEMENT_DYNCREATE(CLarkoWnd, CFxWnd)

BEGIN_MESSAGE_MAP(CLarkoWnd, CFxWnd)
    ON_WM_TIMER()
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

constexpr int kSpriteCount = 16;
constexpr int kSpriteHalf = 17;   // the sprites are 34 x 34: their centre is 17 pixels in
constexpr DWORD kSeedOffset = 13;

// Held from creation to destruction; one per process, as the model.
struct DrawingState {
    HDC screenDC;
    std::array<HBITMAP, kSpriteCount> sprites{};
    HICON targetIcon;
    HICON caughtIcon;
    BOOL firstPaintDone = FALSE;
    unsigned tickCount = 0;   // for the trace only
};
DrawingState g_drawing;

POINT ToPoint(PursuitPoint p) { return POINT{p.x, p.y}; }

void Trace(LPCSTR format, int a = 0, int b = 0, int c = 0) {
    char line[128];
    wsprintf(line, format, a, b, c);
    OutputDebugString(line);
}

}  // namespace

CLarkoWnd::CLarkoWnd() = default;
CLarkoWnd::~CLarkoWnd() = default;

int CLarkoWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CFxWnd::OnCreate(lpCreateStruct) == -1) return -1;

    ReadSaverSettings(m_settings.delay, m_settings.distance, m_settings.pwProtected);
    ::SetWindowText(m_hWnd, AfxGetApp()->m_pszAppName);

    g_drawing.screenDC = ::GetDC(m_hWnd);
    POINT cursor;
    ::GetCursorPos(&cursor);
    const HINSTANCE instance = AfxGetInstanceHandle();
    g_drawing.targetIcon = LoadIcon(instance, IDI_TARGET);
    g_drawing.caughtIcon = LoadIcon(instance, IDI_CAUGHT);
    for (int i = 0; i < kSpriteCount; ++i) {
        g_drawing.sprites[i] = LoadBitmap(instance, static_cast<UINT>(IDB_SPRITE_FIRST + i));
    }
    // The distance is the model's unsigned 16-bit step, taken as stored.
    InitialisePursuit(PursuitPoint{cursor.x, cursor.y}, static_cast<std::uint16_t>(m_settings.distance));

    // The delay is taken as stored, as the timer's unsigned 16-bit interval.
    ::SetTimer(m_hWnd, kTimerId, static_cast<UINT>(m_settings.delay), nullptr);
    const auto seed = static_cast<std::uint16_t>(GetTickCount() + kSeedOffset);
    SeedRandom(seed);

    const PursuitState& state = ThePursuit();
    Trace("start target %d %d seed %u", state.target.x, state.target.y, seed);
    return 0;
}

void CLarkoWnd::OnPaint() {
    CPaintDC dc(this);
    if (g_drawing.firstPaintDone) return;
    const PursuitState& state = ThePursuit();
    DrawIcon(g_drawing.screenDC, state.target.x, state.target.y, g_drawing.targetIcon);
    DrawSpriteXor(g_drawing.sprites[static_cast<std::size_t>(state.frameIndex)], ToPoint(state.pursuer));
    g_drawing.firstPaintDone = TRUE;
}

void CLarkoWnd::OnTimer(UINT nIDEvent) {
    CFxWnd::OnTimer(nIDEvent);

    char line[96];
    int length = wsprintf(line, "tick %u", ++g_drawing.tickCount);
    if (m_bDeactivated) {
        wsprintf(line + length, " still");
        OutputDebugString(line);
        return;
    }

    const PursuitState& state = ThePursuit();
    if (state.caught == 1) {
        RECT client;
        ::GetClientRect(m_hWnd, &client);
        Retarget(client.right, client.bottom);
        DrawIcon(g_drawing.screenDC, state.target.x, state.target.y, g_drawing.targetIcon);
        length += wsprintf(line + length, " retarget %d %d", state.target.x, state.target.y);
    }
    if (state.caught == 0) {
        DrawSpriteXor(g_drawing.sprites[static_cast<std::size_t>(state.frameIndex)], ToPoint(state.pursuer));
    }

    const StepResult result = StepPursuer();
    if (result.kind == StepKind::Caught) {
        DrawIcon(g_drawing.screenDC, state.target.x, state.target.y, g_drawing.caughtIcon);
        wsprintf(line + length, " caught");
    } else {
        DrawSpriteXor(g_drawing.sprites[static_cast<std::size_t>(result.frameIndex)], ToPoint(result.point));
        CommitMove(result);
        wsprintf(line + length, " move %d %d %d", result.point.x, result.point.y, result.frameIndex);
    }
    OutputDebugString(line);
}

void CLarkoWnd::OnDestroy() {
    ::KillTimer(m_hWnd, kTimerId);
    const PursuitState& state = ThePursuit();
    if (state.caught == 0) {
        DrawSpriteXor(g_drawing.sprites[static_cast<std::size_t>(state.frameIndex)], ToPoint(state.pursuer));
    }
    for (HBITMAP& sprite : g_drawing.sprites) {
        DeleteObject(sprite);
        sprite = nullptr;
    }
    DestroyIcon(g_drawing.targetIcon);
    DestroyIcon(g_drawing.caughtIcon);
    g_drawing.targetIcon = nullptr;
    g_drawing.caughtIcon = nullptr;
    ::ReleaseDC(m_hWnd, g_drawing.screenDC);
    g_drawing.screenDC = nullptr;
    CFxWnd::OnDestroy();
}

void CLarkoWnd::DrawSpriteXor(HBITMAP hBitmap, POINT point) {
    const HDC memoryDC = CreateCompatibleDC(g_drawing.screenDC);
    const HGDIOBJ previous = SelectObject(memoryDC, hBitmap);
    BITMAP bm;
    GetObject(hBitmap, sizeof bm, &bm);
    BitBlt(g_drawing.screenDC, point.x - kSpriteHalf, point.y - kSpriteHalf, bm.bmWidth, bm.bmHeight, memoryDC, 0,
           0, SRCINVERT);
    SelectObject(memoryDC, previous);
    DeleteDC(memoryDC);
}

void ResetPursuitWindowForTest() {
    g_drawing = DrawingState{};
    ResetPursuitForTest();
}
