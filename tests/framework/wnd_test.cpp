// Tests of CWnd on real platform windows: CreateEx binding the object before the first message, the
// handle maps behind FromHandle, and the end of the binding when the window is destroyed.
#include "framework/wnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "framework/app.h"
#include "tests/framework/platform_fixture.h"

namespace {

// The two classes differ in their window procedure. Windows of the first reach framework objects
// through AfxWndProc, while those of the second go straight to DefWindowProc and stand for windows
// the framework did not make.
constexpr LPCSTR kFrameworkClass = "FrameworkTestWindow";
constexpr LPCSTR kPlainClass = "PlainTestWindow";

class CRecordingWnd : public CWnd {
public:
    std::vector<UINT> messages;  // what reached the object, in order
    HWND hWndAtCreate;  // m_hWnd as OnCreate saw it
    CWnd* objectAtCreate = nullptr;  // FromHandlePermanent(m_hWnd) as OnCreate saw it
    int createResult = 0;
    int postNcDestroyCount = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // The message is noted before it is dispatched, so the list keeps the order of arrival
        // even when handling one message sends another.
        messages.push_back(message);
        return CWnd::WindowProc(message, wParam, lParam);
    }
    int OnCreate(LPCREATESTRUCT lpCreateStruct) {
        hWndAtCreate = m_hWnd;
        objectAtCreate = FromHandlePermanent(m_hWnd);
        // A refusal by the base class comes first. Otherwise the test decides through
        // createResult, where -1 makes the creation fail.
        if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
        return createResult;
    }
    void PostNcDestroy() override { ++postNcDestroyCount; }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRecordingWnd, CWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

class WndTest : public PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        WNDCLASS wc;
        wc.lpfnWndProc = AfxWndProc;
        wc.hInstance = AfxGetInstanceHandle();
        wc.lpszClassName = kFrameworkClass;
        ASSERT_NE(RegisterClass(&wc), 0);
        // The same structure is registered again with just the procedure and the name changed.
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = kPlainClass;
        ASSERT_NE(RegisterClass(&wc), 0);
    }
    void TearDown() override {
        // The temporary objects go while the session still runs, and the base class ends the
        // session last.
        CWnd::DeleteTempMap();
        UnregisterClass(kFrameworkClass, AfxGetInstanceHandle());
        UnregisterClass(kPlainClass, AfxGetInstanceHandle());
        PlatformFixture::TearDown();
    }
    BOOL Create(CRecordingWnd& wnd) {
        return wnd.CreateEx(0, kFrameworkClass, "t", WS_POPUP, 10, 20, 100, 50, HWND(), HMENU(), nullptr);
    }
};

}  // namespace

TEST_F(WndTest, CreateExBindsTheObjectBeforeTheCreationMessages) {
    CRecordingWnd wnd;
    ASSERT_TRUE(Create(wnd));
    ASSERT_TRUE(wnd.m_hWnd);
    // The handle was already in m_hWnd when OnCreate ran, before CreateEx returned it. A handler
    // called during creation can therefore use its own window.
    EXPECT_EQ(wnd.hWndAtCreate, wnd.m_hWnd);
    EXPECT_EQ(wnd.objectAtCreate, &wnd);
    EXPECT_EQ(CWnd::FromHandlePermanent(wnd.m_hWnd), &wnd);
    EXPECT_EQ(CWnd::FromHandle(wnd.m_hWnd), &wnd);
    // The object saw the window's whole creation, WM_NCCREATE before WM_CREATE.
    const auto nc = std::find(wnd.messages.begin(), wnd.messages.end(), WM_NCCREATE);
    const auto create = std::find(wnd.messages.begin(), wnd.messages.end(), WM_CREATE);
    ASSERT_NE(nc, wnd.messages.end());
    ASSERT_NE(create, wnd.messages.end());
    EXPECT_LT(nc, create);
    EXPECT_TRUE(wnd.DestroyWindow());
}

TEST_F(WndTest, DestroyingTheWindowUnbindsTheObjectAndCallsPostNcDestroy) {
    CRecordingWnd wnd;
    ASSERT_TRUE(Create(wnd));
    // The handle is copied because destroying the window empties m_hWnd, and the map is searched
    // for the old value afterwards.
    const HWND hWnd = wnd.m_hWnd;
    ASSERT_TRUE(wnd.DestroyWindow());
    EXPECT_FALSE(wnd.m_hWnd);
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
    EXPECT_EQ(wnd.postNcDestroyCount, 1);
    // WM_NCDESTROY is the last message a window gets, so the object can be unbound after it
    // without losing any.
    EXPECT_EQ(wnd.messages.back(), WM_NCDESTROY);
}

TEST_F(WndTest, CreateExFailsWhenOnCreateRefusesAndLeavesTheObjectUnbound) {
    CRecordingWnd wnd;
    wnd.createResult = -1;
    EXPECT_FALSE(Create(wnd));
    EXPECT_FALSE(wnd.m_hWnd);
    // The window existed when OnCreate refused it, so it goes through the normal destruction.
    // PostNcDestroy therefore runs once even though CreateEx failed.
    EXPECT_EQ(wnd.postNcDestroyCount, 1);
    // The object is free for another window.
    wnd.createResult = 0;
    EXPECT_TRUE(Create(wnd));
    wnd.DestroyWindow();
}

TEST_F(WndTest, FromHandleGivesOneTemporaryObjectPerForeignWindowUntilIdle) {
    // The platform call creates this window without any framework object, so the permanent map
    // knows nothing of it.
    const HWND hPlain =
        CreateWindow(kPlainClass, "plain", WS_POPUP, 0, 0, 10, 10, HWND(), HMENU(), AfxGetInstanceHandle(), nullptr);
    ASSERT_TRUE(hPlain);
    EXPECT_EQ(CWnd::FromHandlePermanent(hPlain), nullptr);
    CWnd* first = CWnd::FromHandle(hPlain);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_hWnd, hPlain);
    // Repeated lookups give the same temporary object, so callers may compare pointers as long as
    // the temporary map has not been cleared.
    EXPECT_EQ(CWnd::FromHandle(hPlain), first);
    EXPECT_EQ(CWnd::FromHandle(HWND()), nullptr);

    // This deletes the object behind first, so that pointer must not be used from here on.
    CWnd::DeleteTempMap();
    // The window is untouched by the temporary object's end.
    EXPECT_TRUE(IsWindow(hPlain));
    // The new object may get the same address as the old one, so it is checked by its handle and
    // not compared with first.
    CWnd* second = CWnd::FromHandle(hPlain);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->m_hWnd, hPlain);
    DestroyWindow(hPlain);
}

TEST_F(WndTest, AttachingAWindowReplacesItsTemporaryObject) {
    const HWND hPlain =
        CreateWindow(kPlainClass, "plain", WS_POPUP, 0, 0, 10, 10, HWND(), HMENU(), AfxGetInstanceHandle(), nullptr);
    ASSERT_TRUE(hPlain);
    // The result is ignored: the call is made to put a temporary object into the map, which Attach
    // then has to displace.
    CWnd::FromHandle(hPlain);
    CWnd permanent;
    ASSERT_TRUE(permanent.Attach(hPlain));
    EXPECT_EQ(CWnd::FromHandle(hPlain), &permanent);
    // The refused object stays unbound, so its destructor at the end of this line leaves the
    // window alone.
    EXPECT_FALSE(CWnd().Attach(hPlain));  // one object per window
    // Detach gives the handle back and ends the binding without destroying the window. The test
    // has to destroy it itself, as the object's destructor no longer will.
    EXPECT_EQ(permanent.Detach(), hPlain);
    EXPECT_EQ(CWnd::FromHandlePermanent(hPlain), nullptr);
    DestroyWindow(hPlain);
}

TEST_F(WndTest, DestroyingTheObjectDestroysItsWindow) {
    HWND hWnd;
    {
        // The inner scope ends the object's life while its window still exists. The handle is
        // copied out so that both the platform and the permanent map can be asked about it
        // afterwards.
        CRecordingWnd wnd;
        ASSERT_TRUE(Create(wnd));
        hWnd = wnd.m_hWnd;
    }
    EXPECT_FALSE(IsWindow(hWnd));
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
}
