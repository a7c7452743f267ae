// The saver window frame's tests on probe windows: the whole program on the headless backend, the saver's
// class a probe that records what reaches it.
#pragma once

#include <string>
#include <vector>

#include "tests/support/saver/app/saver_fixture.h"

namespace frame_test {

inline constexpr const char* kIncorrectText = "Incorrect password;\n\nCheck your screen saver password and try again.";

class FxWnd : public SaverFixture {
protected:
    void SetUp() override {
        SaverFixture::SetUp();
        app.m_pSaverWndClass = RUNTIME_CLASS(CProbeWnd);
    }
    // The saver's messages among `only`, in order.
    std::vector<UINT> SaverMessages(HWND saver, const std::vector<UINT>& only) const {
        return session.MessageIdsTo(saver, only);
    }
    // The saver in front again, with the focus and able to take input, and no close under way.
    void ExpectSaverRunning() {
        EXPECT_TRUE(Dialogs().empty());
        EXPECT_EQ(Front(), Saver());
        EXPECT_EQ(GetFocus(), Saver());
        EXPECT_TRUE(IsWindowEnabled(Saver()));
        EXPECT_FALSE(Probe()->Closing());
    }
    // Ends a protected saver that is running: the right password at a fresh prompt.
    void EndWithPassword(const std::string& password) {
        Press('A');
        Then([&] { ASSERT_TRUE(IsPrompt(Front())); });
        Type(password);
        Press(VK_RETURN);
    }
};

}  // namespace frame_test
