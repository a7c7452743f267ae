// Tests of the framework exceptions and the TRY / CATCH_ALL frame.
#include "framework/exceptions.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

namespace {

// Passing TRUE to the base marks the object as one to be deleted after handling. The count of
// living objects shows whether the frame really did so.
class CCountedException : public CException {
public:
    CCountedException() : CException(TRUE) { ++alive; }
    ~CCountedException() override { --alive; }
    static inline int alive = 0;
};

}  // namespace

TEST(FrameworkException, CatchAllCatchesAMemoryException) {
    // The class record is kept instead of the exception pointer, because the record outlives the
    // frame and a caught object may not.
    const CRuntimeClass* caught = nullptr;
    TRY { AfxThrowMemoryException(); }
    CATCH_ALL(e) { caught = e->GetRuntimeClass(); }
    END_CATCH_ALL
    EXPECT_EQ(caught, RUNTIME_CLASS(CMemoryException));
}

TEST(FrameworkException, CatchAllCatchesAResourceExceptionAsACException) {
    // Both flags start opposite to the expected values, so a handler that never ran fails the
    // test.
    bool isException = false, isMemory = true;
    TRY { AfxThrowResourceException(); }
    CATCH_ALL(e) {
        isException = e->IsKindOf(RUNTIME_CLASS(CException));
        isMemory = e->IsKindOf(RUNTIME_CLASS(CMemoryException));
    }
    END_CATCH_ALL
    EXPECT_TRUE(isException);
    EXPECT_FALSE(isMemory);
}

TEST(FrameworkException, OperatorNewFailingInsideTheFrameArrivesAsAMemoryException) {
    bool caughtMemory = false;
    // Throwing std::bad_alloc directly stands for a failed new. The frame has to turn this C++
    // exception into the framework's memory exception before the handler sees it.
    TRY { throw std::bad_alloc(); }
    CATCH_ALL(e) { caughtMemory = e->IsKindOf(RUNTIME_CLASS(CMemoryException)); }
    END_CATCH_ALL
    EXPECT_TRUE(caughtMemory);
}

TEST(FrameworkException, TheFrameDeletesAHeapExceptionButNotTheSharedOnes) {
    // The exception is thrown as a pointer to a heap object. It is still alive inside the handler,
    // so the count is 1, and END_CATCH_ALL brings it back to 0.
    TRY { throw new CCountedException; }
    CATCH_ALL(e) { EXPECT_EQ(CCountedException::alive, 1); }
    END_CATCH_ALL
    EXPECT_EQ(CCountedException::alive, 0);

    // The shared static exception survives being caught twice.
    for (int i = 0; i < 2; ++i) {
        bool caught = false;
        // If the first round had deleted the shared object, the second round would throw a dead
        // one.
        TRY { AfxThrowMemoryException(); }
        CATCH_ALL(e) { caught = e->IsKindOf(RUNTIME_CLASS(CMemoryException)); }
        END_CATCH_ALL
        EXPECT_TRUE(caught);
    }
}

TEST(FrameworkException, NoExceptionRunsNoHandler) {
    bool handled = false, bodyRan = false;
    TRY { bodyRan = true; }
    CATCH_ALL(e) { handled = true; }
    END_CATCH_ALL
    EXPECT_TRUE(bodyRan);
    EXPECT_FALSE(handled);
}

TEST(FrameworkException, OtherCppExceptionsPassThroughTheFrame) {
    // The lambda encloses the whole frame, so that EXPECT_THROW sees just what leaves it.
    auto run = [] {
        TRY { throw std::runtime_error("not ours"); }
        CATCH_ALL(e) {}
        END_CATCH_ALL
    };
    EXPECT_THROW(run(), std::runtime_error);
}
