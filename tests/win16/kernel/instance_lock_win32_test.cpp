// The single-instance rule on Windows: a named mutex that another live process holds, let go when that
// process dies.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/support/child_process.h"
#include "tests/support/test_environment.h"
#include "win16/kernel/kernel.h"

namespace {

using test_support::ChildProcess;

class InstanceLock : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = test_support::MakeTemporaryDirectory("larko-run-");
        ASSERT_FALSE(dir_.empty());
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    // A second process that takes the rule for `module` and waits to be killed; true once it holds it. A
    // Wine process can take seconds to start on a busy machine: the bound is generous.
    bool StartHolder(ChildProcess*& holder, const std::string& module) {
        const std::string ready = dir_ + "/" + module + ".ready";
        holder = new ChildProcess("kernel_child.exe", {"instance", module, ready});
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (holder->Started() && std::chrono::steady_clock::now() < deadline) {
            if (std::filesystem::exists(ready)) return true;
            if (holder->Wait(0)) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    std::string dir_;
};

TEST_F(InstanceLock, AnotherLiveProcessRunsUntilItDies) {
    ChildProcess* holder = nullptr;
    ASSERT_TRUE(StartHolder(holder, "LARKOTEST1"));
    EXPECT_TRUE(win16::AnotherInstanceRuns("LARKOTEST1"));
    // Other modules are not held.
    EXPECT_FALSE(win16::AnotherInstanceRuns("LARKOTEST2"));
    holder->Kill();
    delete holder;
    EXPECT_FALSE(win16::AnotherInstanceRuns("LARKOTEST1"));
}

TEST_F(InstanceLock, ThisProcessHoldsItOnce) {
    EXPECT_FALSE(win16::AnotherInstanceRuns("LARKOTEST3"));
    EXPECT_FALSE(win16::AnotherInstanceRuns("LARKOTEST3"));
    // and a second process sees it held.
    ChildProcess second("kernel_child.exe", {"instance", "LARKOTEST3", dir_ + "/never"});
    ASSERT_TRUE(second.Started()) << "CreateProcess error " << second.StartError();
    EXPECT_EQ(second.Wait(60000), 3);
}

TEST_F(InstanceLock, NamesOfOtherNamespacesAreRefused) {
    for (const char* name : {"", "Global\\LARKO", "a/b", "..\\x"})
        EXPECT_FALSE(win16::AnotherInstanceRuns(name)) << name;
    EXPECT_FALSE(win16::AnotherInstanceRuns(nullptr));
}

}  // namespace
