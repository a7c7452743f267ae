// Which X errors the X11 backend takes for a window gone, which it takes quietly as the held screen's own,
// and which it reports.
#include "win16/drivers/x11/x_errors.h"

#include <gtest/gtest.h>

namespace {

using win16::backend::x11::XErrors;

constexpr std::uint8_t kBadWindow = 3, kBadMatch = 8, kBadDrawable = 9, kBadAccess = 10;

xcb_generic_error_t Error(std::uint8_t code, std::uint32_t resource, unsigned int sequence, std::uint8_t major = 2) {
    xcb_generic_error_t e{};
    e.error_code = code;
    e.resource_id = resource;
    e.full_sequence = sequence;
    e.sequence = static_cast<std::uint16_t>(sequence);
    e.major_code = major;
    return e;
}

TEST(XErrors, AWatchedWindowIsGoneOnlyByBadWindowOrBadDrawable) {
    XErrors errors;
    errors.Watch(0x400001);
    struct Case {
        std::uint8_t code;
        std::uint32_t resource;
        xcb_window_t gone;
    };
    const Case cases[] = {
        {kBadWindow, 0x400001, 0x400001}, {kBadDrawable, 0x400001, 0x400001},
        {kBadMatch, 0x400001, XCB_NONE},  // the window is there: a request of ours did not fit it
        {kBadAccess, 0x400001, XCB_NONE}, {kBadWindow, 0x400002, XCB_NONE},  // not watched
    };
    testing::internal::CaptureStderr();
    for (const Case& c : cases) EXPECT_EQ(errors.Take(Error(c.code, c.resource, 10)), c.gone) << int(c.code);
    testing::internal::GetCapturedStderr();
    errors.Unwatch(0x400001);
    testing::internal::CaptureStderr();
    EXPECT_EQ(errors.Take(Error(kBadWindow, 0x400001, 11)), XCB_NONE);
    testing::internal::GetCapturedStderr();
}

TEST(XErrors, TheHoldsOwnRequestsAreTakenQuietlyAndTheRestReportedInOneLine) {
    XErrors errors;
    errors.Own(100, 105);
    // The sequence numbers wrap at 2^32: a batch across the wrap is one batch.
    errors.Own(0xFFFFFFFEu, 2);
    struct Case {
        unsigned int sequence;
        bool reported;
    };
    const Case cases[] = {{99, true},           {100, false},         {103, false}, {105, false}, {106, true},
                          {0xFFFFFFFEu, false}, {0xFFFFFFFFu, false}, {0, false},   {2, false},   {3, true}};
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        errors.Take(Error(kBadMatch, 0x400001, c.sequence, 42));
        const std::string said = testing::internal::GetCapturedStderr();
        if (c.reported) {
            EXPECT_EQ(said, "larko: the X server refused a request (BadMatch, request 42.0); going on\n") << c.sequence;
        } else {
            EXPECT_EQ(said, "") << c.sequence;
        }
    }
}

// Only the last batches are remembered: a batch long past says nothing of a new request with its number.
TEST(XErrors, OldBatchesAreForgotten) {
    XErrors errors;
    errors.Own(1, 1);
    for (unsigned int i = 0; i < 16; ++i) errors.Own(100 + i, 100 + i);
    testing::internal::CaptureStderr();
    errors.Take(Error(kBadMatch, 0, 1));
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
