// Z-order with top-most and owned windows, visible regions of DCs, and painting only what was invalidated or
// uncovered.
#include <gtest/gtest.h>

#include "sample_window.h"

using namespace win16::testing;

namespace {

// Ids of the backend's top-level windows, front window first. They equal the value of the window
// handles, so tests compare them directly.
std::vector<std::uint32_t> Order(HeadlessSession& s) {
    std::vector<std::uint32_t> out;
    for (const auto& w : s.Backend().TopLevels()) out.push_back(w.window.id);
    return out;
}

// The backend's pixels are 0xRRGGBB, whereas RGB() puts red in the lowest byte: RGB(255, 0, 0) is
// 0x0000FF as a number but reads back as 0xFF0000. Compare pixels with these constants, not with
// RGB().
constexpr std::uint32_t Red = 0xFF0000, Green = 0x00FF00, Blue = 0x0000FF;

}  // namespace

TEST(ZOrder, TopMostWindowsStayAboveOthers) {
    SampleSession s;
    HWND saver = s.Popup(0, 0, 640, 480, WS_POPUP | WS_VISIBLE, WS_EX_TOPMOST);
    HWND plain = s.Popup(10, 10, 100, 100, WS_POPUP | WS_VISIBLE);
    EXPECT_EQ(Order(s), (std::vector<std::uint32_t>{saver.value, plain.value}));
    // Raises the window only among those that are not top-most, so the order stays as it was.
    BringWindowToTop(plain);
    EXPECT_EQ(Order(s), (std::vector<std::uint32_t>{saver.value, plain.value}));
    // The point lies in both windows, so the answer depends on the z-order alone.
    EXPECT_EQ(WindowFromPoint(POINT{50, 50}), saver);
    EXPECT_TRUE(s.Backend().TopLevels().front().window.topmost);
    EXPECT_TRUE(s.Backend().TopLevels().front().window.fullScreen);
}

TEST(ZOrder, OwnedWindowsStayAboveTheirOwners) {
    SampleSession s;
    HWND saver = s.Popup(0, 0, 640, 480, WS_POPUP | WS_VISIBLE, WS_EX_TOPMOST);
    // Has no WS_EX_TOPMOST of its own; it stands above the top-most window only because that
    // window owns it.
    HWND prompt = s.Popup(100, 100, 200, 100, WS_POPUP | WS_VISIBLE, 0, saver);
    HWND notice = s.Popup(120, 120, 100, 50, WS_POPUP | WS_VISIBLE, 0, prompt);
    EXPECT_EQ(Order(s), (std::vector<std::uint32_t>{notice.value, prompt.value, saver.value}));
    // Raising the owner at the bottom of the chain must carry both windows above it along, the
    // second through the first.
    BringWindowToTop(saver);
    EXPECT_EQ(Order(s), (std::vector<std::uint32_t>{notice.value, prompt.value, saver.value}));
    // All three windows contain this point.
    EXPECT_EQ(WindowFromPoint(POINT{130, 130}), notice);
    EXPECT_EQ(s.Backend().TopLevels()[1].window.owner, saver.value);
}

TEST(GetDC, ClipsToWhatIsVisibleAndFollowsChanges) {
    SampleSession s;
    HWND under = s.Popup(0, 0, 640, 480, WS_POPUP | WS_VISIBLE);
    HWND over = s.Popup(100, 100, 50, 50, WS_POPUP | WS_VISIBLE);
    // Finishes the first paints, so that no pending one draws over the red later.
    s.RunUntilIdle();
    HDC hdc = GetDC(under);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    RECT all{0, 0, 640, 480};
    FillRect(hdc, &all, red);
    EXPECT_EQ(s.Backend().Pixel(10, 10), Red);
    // The upper window covers 100 to 149 in both directions. Columns 99 and 150, tested below, are
    // the first ones outside it on either side.
    EXPECT_EQ(s.Backend().Pixel(120, 120), 0u) << "the window above keeps its pixels";
    EXPECT_EQ(s.Backend().Pixel(99, 120), Red);
    EXPECT_EQ(s.Backend().Pixel(150, 120), Red);
    // Once the covering window is gone, the same DC reaches the uncovered pixels.
    DestroyWindow(over);
    // No loop runs between the destruction and this fill, so the red comes from the old DC and not
    // from a repaint of the uncovered part.
    FillRect(hdc, &all, red);
    EXPECT_EQ(s.Backend().Pixel(120, 120), Red);
    ReleaseDC(under, hdc);
    DeleteObject(red);
}

TEST(GetDC, ChildWindowsAreClippedOutOfTheParentsDC) {
    SampleSession s;
    HWND parent = s.Popup(0, 0, 200, 200, WS_POPUP | WS_VISIBLE);
    // Covers 10 to 29 both ways. The parent is given no WS_CLIPCHILDREN here, yet the fill through
    // its DC must leave these pixels alone.
    s.Child(parent, 10, 10, 20, 20);
    s.RunUntilIdle();
    HDC hdc = GetDC(parent);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    RECT all{0, 0, 200, 200};
    FillRect(hdc, &all, red);
    EXPECT_EQ(s.Backend().Pixel(15, 15), 0u);
    EXPECT_EQ(s.Backend().Pixel(5, 5), Red);
    ReleaseDC(parent, hdc);
    DeleteObject(red);
}

TEST(Painting, OnlyTheInvalidatedPartIsPainted) {
    SampleSession s;
    SampleBehaviour().paintColour = RGB(255, 0, 0);
    HWND hwnd = s.Popup(0, 0, 640, 480, WS_POPUP | WS_VISIBLE);
    UpdateWindow(hwnd);
    EXPECT_EQ(s.Backend().Pixel(300, 300), Red);
    // Changing the colour repaints nothing by itself. It marks later painting: green pixels are
    // new, red ones are left from the first paint.
    SampleBehaviour().paintColour = RGB(0, 255, 0);
    // The right and bottom edges are exclusive, so the rectangle covers pixels 10 to 19; 9 and 25
    // lie outside.
    RECT part{10, 10, 20, 20};
    // TRUE asks for the background to be erased, which is why WM_ERASEBKGND is expected with the
    // paint.
    InvalidateRect(hwnd, &part, TRUE);
    s.ClearMessages();
    s.RunUntilIdle();
    EXPECT_EQ(s.MessageIdsTo(hwnd, {WM_PAINT, WM_ERASEBKGND}), (std::vector<UINT>{WM_PAINT, WM_ERASEBKGND}));
    EXPECT_EQ(s.Backend().Pixel(15, 15), Green);
    EXPECT_EQ(s.Backend().Pixel(25, 15), Red);
    EXPECT_EQ(s.Backend().Pixel(9, 9), Red);
}

TEST(Painting, AnUncoveredPartIsInvalidatedAndNothingElse) {
    SampleSession s;
    SampleBehaviour().paintColour = RGB(255, 0, 0);
    HWND saver = s.Popup(0, 0, 640, 480, WS_POPUP | WS_VISIBLE, WS_EX_TOPMOST);
    UpdateWindow(saver);
    WNDCLASS wc;
    // With the default procedure the window shows just its class brush, so paintColour has no
    // effect on it.
    wc.lpfnWndProc = DefWindowProc;
    wc.hbrBackground = CreateSolidBrush(RGB(0, 0, 255));
    wc.lpszClassName = "Blue";
    RegisterClass(&wc);
    SampleBehaviour().refuseDeactivation = false;
    HWND prompt =
        CreateWindow("Blue", "", WS_POPUP | WS_VISIBLE, 100, 100, 50, 40, saver, HMENU(), HINSTANCE(), nullptr);
    s.RunUntilIdle();
    EXPECT_EQ(s.Backend().Pixel(120, 120), Blue);
    // From here on green means painted after the prompt went, and red means untouched since the
    // start.
    SampleBehaviour().paintColour = RGB(0, 255, 0);
    s.ClearMessages();
    DestroyWindow(prompt);
    s.RunUntilIdle();
    EXPECT_EQ(s.MessageIdsTo(saver, {WM_PAINT}).size(), 1u);
    EXPECT_EQ(s.Backend().Pixel(120, 120), Green);
    // The prompt covered 100 to 149 across and 100 to 139 down, so this is its last pixel. The
    // next two checks lie just beyond its right and left edges.
    EXPECT_EQ(s.Backend().Pixel(149, 139), Green);
    EXPECT_EQ(s.Backend().Pixel(150, 120), Red);
    EXPECT_EQ(s.Backend().Pixel(99, 120), Red);
    // A later paint with nothing invalid changes nothing.
    s.ClearMessages();
    s.RunFor(100);
    EXPECT_TRUE(s.MessageIdsTo(saver, {WM_PAINT}).empty());
    // The registered class refers to this brush, so it is deleted only after the last window of
    // the class is gone.
    DeleteObject(wc.hbrBackground);
}

TEST(Painting, BeginPaintErasesWithTheClassBrush) {
    SampleSession s;
    HWND hwnd = s.Popup(0, 0, 100, 100, WS_POPUP | WS_VISIBLE);
    HDC hdc = GetDC(hwnd);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    RECT all{0, 0, 100, 100};
    // The first paint must be over before the red fill; otherwise it would still be pending and
    // could blacken the window without the invalidation below.
    s.RunUntilIdle();
    FillRect(hdc, &all, red);
    ReleaseDC(hwnd, hdc);
    DeleteObject(red);
    // A null rectangle means the whole client area.
    InvalidateRect(hwnd, nullptr, TRUE);
    s.RunUntilIdle();
    EXPECT_EQ(s.Backend().Pixel(50, 50), 0u) << "the sample class brush is black";
}

TEST(Caption, ActiveIsDarkBlueInactiveIsWhite) {
    SampleSession s;
    HWND a = s.Popup(0, 0, 200, 100, WS_POPUP | WS_CAPTION | WS_VISIBLE);
    s.RunUntilIdle();
    EXPECT_EQ(s.Backend().Pixel(100, 3), 0x000080u);
    EXPECT_EQ(s.Backend().Pixel(0, 50), 0u) << "black border";
    // Becomes active on creation, so the first window's caption has to be drawn again as inactive.
    HWND b = s.Popup(300, 0, 200, 100, WS_POPUP | WS_CAPTION | WS_VISIBLE);
    s.RunUntilIdle();
    EXPECT_EQ(s.Backend().Pixel(100, 3), 0xFFFFFFu);
    // The same spot within the second window's caption: 300 + 100 across.
    EXPECT_EQ(s.Backend().Pixel(400, 3), 0x000080u);
    EXPECT_TRUE(a && b);
}

// A child reaching past its parent's client area (a dialog control at a negative position) paints only
// inside that client area, and a grandchild only inside both.
TEST(GetDC, ChildIsClippedToItsParentsClientArea) {
    SampleSession s;
    HWND parent = s.Popup(100, 100, 200, 150, WS_POPUP | WS_VISIBLE | WS_BORDER | WS_CAPTION);
    RECT client;
    GetClientRect(parent, &client);
    POINT origin{0, 0};
    ClientToScreen(parent, &origin);
    // Spans -10 to 50 in the parent's client area, so its first ten rows and columns would fall on
    // the frame and caption if they were not clipped.
    HWND child = s.Child(parent, -10, -10, 60, 60);
    HWND grandchild = s.Child(child, 40, 40, 60, 60);
    s.RunUntilIdle();
    // Taken before any red is drawn: one pixel left of the client area, in a row that the child
    // also spans.
    const std::uint32_t frame = s.Backend().Pixel(origin.x - 1, origin.y + 20);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    // Larger than either 60 by 60 window, so the clipping of the DC alone limits the fill.
    RECT all{0, 0, 100, 100};
    for (HWND h : {child, grandchild}) {
        HDC hdc = GetDC(h);
        FillRect(hdc, &all, red);
        ReleaseDC(h, hdc);
    }
    // The fills above drew through GetDC; this sends the child through WM_PAINT as well, so both
    // ways of drawing are held to the same clipping.
    SampleBehaviour().paintColour = RGB(255, 0, 0);
    InvalidateRect(child, nullptr, TRUE);
    s.RunUntilIdle();
    DeleteObject(red);
    EXPECT_EQ(s.Backend().Pixel(origin.x, origin.y), Red);
    EXPECT_EQ(s.Backend().Pixel(origin.x - 1, origin.y + 20), frame) << "the parent's frame";
    // Without this, a frame that was red from the start would let the comparison above pass
    // unnoticed.
    EXPECT_NE(frame, Red);
    EXPECT_NE(s.Backend().Pixel(origin.x + 20, origin.y - 1), Red) << "the line under the caption";
    EXPECT_NE(s.Backend().Pixel(origin.x + 20, origin.y - 5), Red) << "the caption";
    // The grandchild reaches from (30, 30) to (90, 90) in the parent; the child ends at 50.
    EXPECT_EQ(s.Backend().Pixel(origin.x + 45, origin.y + 45), Red);
    // Inside the grandchild's own rectangle but past the child's end at 50, so the parent's black
    // must remain.
    EXPECT_EQ(s.Backend().Pixel(origin.x + 60, origin.y + 60), 0u) << "outside the child's client area";
}

namespace {

// Places three children, each crossing another part of the frame. The first spans -3 to 36 across
// and -3 to 26 down; the second goes 20 pixels past both the right and the bottom edge. The caller
// gives the style, so one case can make them hidden and show them later.
void PlaceChildrenPastTheClientArea(SampleSession& s, HWND parent, DWORD style) {
    RECT client;
    GetClientRect(parent, &client);
    s.Child(parent, -3, -3, 40, 30, 1, style);  // over the caption's line
    s.Child(parent, client.right - 20, client.bottom - 10, 40, 30, 2, style);  // past the right and bottom
    s.Child(parent, -1, 50, 30, 20, 3, style);  // one pixel into the left frame
}

}  // namespace

// The frame is the parent's to paint wherever a child reaches past the client area, however the child came
// there and whenever the frame is drawn again: every pixel of the frame is as without children, and none of
// a backdrop painted before shows through.
TEST(Frame, IsWholeUnderChildrenThatReachPastTheClientArea) {
    // Must stay the same colour as the brush made below from 0x12, 0x34 and 0x56, or unpainted
    // pixels would not be counted.
    constexpr std::uint32_t kBackdrop = 0x123456;
    struct Case {
        const char* what;
        // Shows the parent (made hidden) and puts the children in place, if `children`; runs the loop.
        void (*act)(SampleSession&, HWND parent, bool children);
    };
    const Case cases[] = {
        {"created before the parent is shown, as a dialog's controls are",
         [](SampleSession& s, HWND parent, bool children) {
             if (children) PlaceChildrenPastTheClientArea(s, parent, WS_CHILD | WS_VISIBLE);
             ShowWindow(parent, SW_SHOWNORMAL);
             s.RunUntilIdle();
         }},
        {"created after the parent is shown",
         [](SampleSession& s, HWND parent, bool children) {
             ShowWindow(parent, SW_SHOWNORMAL);
             if (children) PlaceChildrenPastTheClientArea(s, parent, WS_CHILD | WS_VISIBLE);
             s.RunUntilIdle();
         }},
        {"shown after the frame was drawn",
         [](SampleSession& s, HWND parent, bool children) {
             if (children) PlaceChildrenPastTheClientArea(s, parent, WS_CHILD);
             ShowWindow(parent, SW_SHOWNORMAL);
             s.RunUntilIdle();
             // Walks the parent's direct children and shows them one by one, after the frame has
             // been drawn without them.
             for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) ShowWindow(c, SW_SHOW);
             s.RunUntilIdle();
         }},
        {"there when the frame is drawn inactive",
         [](SampleSession& s, HWND parent, bool children) {
             ShowWindow(parent, SW_SHOWNORMAL);
             if (children) PlaceChildrenPastTheClientArea(s, parent, WS_CHILD | WS_VISIBLE);
             s.RunUntilIdle();
             // Lies clear of the parent, which ends at (300, 250), so it changes nothing there by
             // covering it. It only takes the activation, which has the frame drawn again as
             // inactive.
             s.Popup(500, 400, 50, 50, WS_POPUP | WS_VISIBLE);
             s.RunUntilIdle();
         }},
    };
    for (const Case& c : cases) {
        // Indexed by the bool of the loop below: 0 holds the frame without children, 1 the frame
        // with them.
        std::vector<std::uint32_t> frames[2];
        for (bool children : {false, true}) {
            SampleSession s;
            SampleBehaviour().paintColour = RGB(255, 0, 0);
            const HDC screen = GetDC(GetDesktopWindow());
            const RECT all{0, 0, 640, 480};
            const HBRUSH backdrop = CreateSolidBrush(RGB(0x12, 0x34, 0x56));
            // Painted over the whole screen before the parent exists, so any pixel that nobody
            // draws later still shows this colour.
            FillRect(screen, &all, backdrop);
            ReleaseDC(GetDesktopWindow(), screen);
            DeleteObject(backdrop);
            // Made without WS_VISIBLE, as each case decides when it is shown.
            HWND parent = s.Popup(100, 100, 200, 150, WS_POPUP | WS_CAPTION, WS_EX_DLGMODALFRAME);
            c.act(s, parent, children);
            RECT window, client;
            GetWindowRect(parent, &window);
            GetClientRect(parent, &client);
            POINT origin{0, 0};
            // The window rectangle is in screen coordinates, the client rectangle starts at 0, 0.
            // The converted origin joins the two for the test of each pixel.
            ClientToScreen(parent, &origin);
            int unpainted = 0;
            for (int y = window.top; y < window.bottom; ++y)
                for (int x = window.left; x < window.right; ++x) {
                    const std::uint32_t px = s.Backend().Pixel(x, y);
                    // Adds 1 for each backdrop pixel, in the client area as well as in the frame.
                    unpainted += px == kBackdrop;
                    const bool inClient =
                        x >= origin.x && x < origin.x + client.right && y >= origin.y && y < origin.y + client.bottom;
                    if (!inClient) frames[children].push_back(px);
                }
            EXPECT_EQ(unpainted, 0) << c.what << (children ? ", with children" : "");
        }
        // Both scans go row by row over a window of the same size, so equal indexes mean the same
        // pixel. The sizes are asserted first because the loop indexes both lists.
        ASSERT_EQ(frames[0].size(), frames[1].size());
        int differ = 0;
        for (std::size_t i = 0; i < frames[0].size(); ++i) differ += frames[0][i] != frames[1][i];
        EXPECT_EQ(differ, 0) << c.what << ": frame pixels that the children changed";
    }
}

// What a top-level window leaves of the desktop showing is black again, as the screen started; windows still
// there keep their pixels.
TEST(Painting, TheDesktopIsPaintedWhereAWindowWent) {
    struct Case {
        const char* what;
        void (*act)(HWND);
        int x, y;  // a pixel of the old place that the desktop gets back
    };
    // The moved window goes from columns 100 to 149 over to 300 to 349, so the old and the new
    // place do not overlap and the pixel tested is truly given up.
    const Case cases[] = {
        {"destroyed", [](HWND h) { DestroyWindow(h); }, 120, 120},
        {"hidden", [](HWND h) { ShowWindow(h, SW_HIDE); }, 120, 120},
        {"moved", [](HWND h) { MoveWindow(h, 300, 100, 50, 40, TRUE); }, 110, 110},
    };
    for (const Case& c : cases) {
        SampleSession s;
        SampleBehaviour().paintColour = RGB(255, 0, 0);
        HWND other = s.Popup(10, 10, 40, 40, WS_POPUP | WS_VISIBLE);
        HWND hwnd = s.Popup(100, 100, 50, 40, WS_POPUP | WS_VISIBLE);
        s.RunUntilIdle();
        // Proves that the window was drawn there; otherwise the black expected later would say
        // nothing.
        ASSERT_EQ(s.Backend().Pixel(120, 120), Red) << c.what;
        c.act(hwnd);
        s.RunUntilIdle();
        EXPECT_EQ(s.Backend().Pixel(c.x, c.y), 0u) << c.what;
        EXPECT_EQ(s.Backend().Pixel(20, 20), Red) << c.what << ": the other window";
        DestroyWindow(other);
        // No loop runs after this destruction, so the desktop must be painted within DestroyWindow
        // itself.
        EXPECT_EQ(s.Backend().Pixel(20, 20), 0u) << c.what << ": the other window, destroyed";
    }
}

// A screen that changes size (a saver daemon's window resized): the window that covered it follows and keeps
// what it showed; only what it newly covers is painted; other windows stay where they are.
TEST(ScreenSize, TheWindowCoveringTheScreenFollowsItKeepingItsPicture) {
    SampleSession s;
    SampleBehaviour().paintColour = RGB(255, 0, 0);
    HWND saver = s.Popup(0, 0, 640, 480, WS_POPUP | WS_VISIBLE, WS_EX_TOPMOST);
    HWND small = s.Popup(10, 10, 40, 40, WS_POPUP | WS_VISIBLE | WS_DISABLED, WS_EX_TOPMOST);
    s.RunUntilIdle();
    HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
    // Kept through both changes of size and used again at the end, to show that a DC held all
    // along follows its window.
    HDC hdc = GetDC(saver);
    // The first rectangle fits within the 320 by 240 screen to come; the second lies wholly
    // outside it.
    const RECT inside{300, 200, 310, 210}, beyond{500, 400, 510, 410};
    FillRect(hdc, &inside, green);
    FillRect(hdc, &beyond, green);
    auto clientSize = [&] {
        RECT c;
        GetClientRect(saver, &c);
        return std::pair<int, int>{c.right, c.bottom};
    };

    s.Backend().ResizeScreen(320, 240);
    // Cleared after the resize, yet WM_SIZE is expected below: the window learns of its new size
    // when the loop runs, not within ResizeScreen.
    s.ClearMessages();
    s.RunUntilIdle();
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 320);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 240);
    EXPECT_EQ(clientSize(), (std::pair{320, 240}));
    // Shrinking uncovers nothing, so neither an erase nor a paint may come with the size message.
    EXPECT_EQ(s.MessageIdsTo(saver, {WM_SIZE, WM_ERASEBKGND, WM_PAINT}), (std::vector<UINT>{WM_SIZE}));
    for (const RecordedMessage& m : s.MessagesTo(saver)) {
        if (m.message == WM_SIZE) {
            EXPECT_EQ(m.lParam, MAKELPARAM(320, 240));
        }
    }
    EXPECT_EQ(s.Backend().Pixel(305, 205), Green) << "the picture stays";
    for (const auto& shown : s.Backend().TopLevels()) {
        // True for the saver and false for the small window, which never covered the screen.
        EXPECT_EQ(shown.window.fullScreen, shown.window.id == saver.value) << "the backend hears of it";
    }
    RECT r;
    GetWindowRect(small, &r);
    EXPECT_EQ(r.right, 50) << "a window that did not cover the screen stays as it was";

    // Growing again paints only the new part; what lay beyond the small screen is not shown again.
    SampleBehaviour().paintColour = RGB(0, 0, 255);
    s.Backend().ResizeScreen(640, 480);
    s.ClearMessages();
    s.RunUntilIdle();
    EXPECT_EQ(clientSize(), (std::pair{640, 480}));
    // WM_ERASEBKGND is not in the filter this time, so the check says nothing about erasing.
    EXPECT_EQ(s.MessageIdsTo(saver, {WM_SIZE, WM_PAINT}), (std::vector<UINT>{WM_SIZE, WM_PAINT}));
    EXPECT_EQ(s.Backend().Pixel(305, 205), Green);
    EXPECT_EQ(s.Backend().Pixel(100, 100), Red);
    // Was green in the second rectangle before the shrinking; blue shows that it was painted anew
    // and not restored.
    EXPECT_EQ(s.Backend().Pixel(505, 405), Blue);
    // The newly covered part is shaped like an L. This pixel is within the old width but below row
    // 239; the next is in the last old row but right of column 319.
    EXPECT_EQ(s.Backend().Pixel(319, 300), Blue);
    EXPECT_EQ(s.Backend().Pixel(400, 239), Blue);
    // Drawing reaches the whole new size.
    const RECT corner{630, 470, 640, 480};
    FillRect(hdc, &corner, green);
    // The last pixel of the enlarged screen.
    EXPECT_EQ(s.Backend().Pixel(639, 479), Green);
    ReleaseDC(saver, hdc);
    DeleteObject(green);
}
