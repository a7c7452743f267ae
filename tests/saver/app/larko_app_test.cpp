// This saver's application object: theApp is the framework's application from static initialisation on,
// names the pursuit window as the saver window, and saver mode runs the pursuit on the black full-screen
// window of the frame.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/saver/pursuit/pursuit_fixture.h"

namespace {

using namespace pursuit_test;

TEST(LarkoApp, TheAppIsTheFrameworksApplicationAndNamesThePursuitWindow) {
    EXPECT_EQ(AfxGetApp(), &theApp);
    ASSERT_EQ(theApp.m_pSaverWndClass, RUNTIME_CLASS(CLarkoWnd));
    EXPECT_STREQ(theApp.m_pSaverWndClass->m_lpszClassName, "CLarkoWnd");
    EXPECT_EQ(theApp.m_pSaverWndClass->m_pBaseClass, RUNTIME_CLASS(CFxWnd));
    EXPECT_NE(theApp.m_pSaverWndClass->m_pfnCreateObject, nullptr);
}

class LarkoAppSaver : public PursuitFixture {};

TEST_F(LarkoAppSaver, SaverModeCreatesAPursuitWindowOnTheFramesFullScreenWindow) {
    const auto model = ModelRun({320, 240}, 9, 13, 1);
    StartSaver();
    ASSERT_NE(theApp.m_pMainWnd, nullptr);
    EXPECT_TRUE(theApp.m_pMainWnd->IsKindOf(RUNTIME_CLASS(CLarkoWnd)));
    EXPECT_EQ(std::string(theApp.m_strSaverSection), "ScreenSaver.Larko");
    char name[64];
    GetClassName(Saver(), name, sizeof name);
    EXPECT_STREQ(name, "WindowsScreenSaverClass");
    RECT rc;
    GetWindowRect(Saver(), &rc);
    EXPECT_EQ(rc.left, 0);
    EXPECT_EQ(rc.top, 0);
    EXPECT_EQ(rc.right, kScreenWidth);
    EXPECT_EQ(rc.bottom, kScreenHeight);
    RunTicks(1);
    EXPECT_EQ(ThePursuit().pursuer, model[0].pursuer) << "the pursuit runs";
}

// The platform's own move when the saver came up under the cursor recorded it: the first movement of the
// mouse, by a single pixel, ends the saver.
TEST_F(LarkoAppSaver, ASingleOnePixelMoveEndsTheSaver) {
    StartSaver();
    RunTicks(3);
    ASSERT_TRUE(IsWindow(Saver()));
    ui().MoveMouse(kScreenWidth / 2 + 1, kScreenHeight / 2);
    session.RunUntilIdle();
    EXPECT_TRUE(session.QuitSeen());
    EXPECT_EQ(session.ExitCode(), 0);
    EXPECT_FALSE(IsWindow(Saver()));
}

}  // namespace
