// Creation, showing, the first paint, closing and destruction of a window: the message sequences.
#include <gtest/gtest.h>

#include "sample_window.h"

using namespace win16::testing;

namespace {

std::vector<UINT> Ids(const std::vector<RecordedMessage>& ms) {
    std::vector<UINT> out;
    for (const auto& m : ms) out.push_back(m.message);
    return out;
}

}  // namespace

TEST(CreateWindow, SendsNcCreateCreateSizeMove) {
    SampleSession session;
    HWND hwnd = session.Popup(10, 20, 100, 50);
    ASSERT_TRUE(hwnd);
    EXPECT_EQ(Ids(session.MessagesTo(hwnd)), (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE}));
    const auto ms = session.MessagesTo(hwnd);
    EXPECT_EQ(ms[2].lParam, MAKELPARAM(100, 50));
    EXPECT_EQ(ms[3].lParam, MAKELPARAM(10, 20));
    EXPECT_TRUE(ms[0].sent);
}

TEST(ShowWindow, ActivatesThenUpdateWindowPaintsAtOnce) {
    SampleSession session;
    HWND hwnd = session.Popup(0, 0, 640, 480, WS_POPUP, WS_EX_TOPMOST);
    session.ClearMessages();
    ShowWindow(hwnd, SW_SHOWNORMAL);
    UpdateWindow(hwnd);
    EXPECT_EQ(Ids(session.MessagesTo(hwnd)),
              (std::vector<UINT>{WM_SHOWWINDOW, WM_ACTIVATEAPP, WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS, WM_PAINT,
                                 WM_ERASEBKGND}));
    EXPECT_EQ(GetActiveWindow(), hwnd);
    EXPECT_EQ(GetFocus(), hwnd);
}
