// A test fixture that runs each test on a fresh headless platform session.
#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "tests/support/win16/drivers/headless/headless_session.h"

class PlatformFixture : public ::testing::Test {
protected:
    void SetUp() override { session.emplace(); }
    void TearDown() override { session.reset(); }

    std::optional<win16::testing::HeadlessSession> session;
};
