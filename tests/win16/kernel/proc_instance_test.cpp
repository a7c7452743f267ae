// Procedure instances: a callable per slot that forwards to its procedure, a full table, freeing.
#include <gtest/gtest.h>

#include <vector>

#include "win16/kernel/kernel.h"

namespace {

// Makes instances from two procedures whose answers differ, so a call shows which one a slot
// forwards to. The table is filled until it gives null, then one slot is freed and used again.
// Whatever a test makes it also frees, since the slots are shared by the whole process.
BOOL answerWithMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    return static_cast<BOOL>(message + wParam + lParam);
}

BOOL answerSeven(HWND, UINT, WPARAM, LPARAM) { return 7; }

TEST(MakeProcInstance, ForwardsToTheProcedure) {
    const DLGPROC instance = MakeProcInstance(answerWithMessage, HINSTANCE(1));
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance(HWND(1), 10, 20, 30), 60);
    FreeProcInstance(instance);
}

TEST(MakeProcInstance, NullProcedureGivesNull) { EXPECT_EQ(MakeProcInstance(nullptr, HINSTANCE(1)), nullptr); }

TEST(MakeProcInstance, FullTableGivesNullUntilASlotIsFreed) {
    std::vector<DLGPROC> instances;
    for (DLGPROC p; (p = MakeProcInstance(answerSeven, HINSTANCE(1))) != nullptr;) {
        instances.push_back(p);
        // Ends the loop if the table never fills up.
        ASSERT_LT(instances.size(), 1000u);
    }
    EXPECT_GE(instances.size(), 8u);
    for (DLGPROC p : instances) EXPECT_EQ(p(HWND(1), 0, 0, 0), 7);

    FreeProcInstance(instances[3]);
    const DLGPROC again = MakeProcInstance(answerWithMessage, HINSTANCE(1));
    ASSERT_NE(again, nullptr);
    // 1 + 2 + 3 gives 6, not the 7 of the slot's former procedure.
    EXPECT_EQ(again(HWND(1), 1, 2, 3), 6);
    // Freeing one instance made room for just one.
    EXPECT_EQ(MakeProcInstance(answerSeven, HINSTANCE(1)), nullptr);

    FreeProcInstance(again);
    // Index 3 was freed above, and its slot may since have gone to again.
    for (std::size_t i = 0; i < instances.size(); ++i)
        if (i != 3) FreeProcInstance(instances[i]);
    EXPECT_NE(instances[0], instances[1]);
}

TEST(FreeProcInstance, UnknownPointerIsIgnored) {
    // A procedure of the right type that MakeProcInstance didn't return.
    FreeProcInstance(answerSeven);
    FreeProcInstance(nullptr);
    const DLGPROC instance = MakeProcInstance(answerSeven, HINSTANCE(1));
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance(HWND(1), 0, 0, 0), 7);
    FreeProcInstance(instance);
}

}  // namespace
