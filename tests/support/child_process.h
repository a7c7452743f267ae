// A program of the tests started as a process of its own, for what needs two processes (locks, the
// single-instance rule) where there is no fork: the Windows build. Its programs are looked up beside the test
// program that starts them.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace test_support {

class ChildProcess {
public:
    // Starts `program` (a file name beside this test program) with `arguments`; Started() tells.
    ChildProcess(const std::string& program, const std::vector<std::string>& arguments);
    // Kills the process if it still runs.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return process_ != nullptr; }
    // Why it did not start: GetLastError of the failed step, for the test's message.
    unsigned long StartError() const { return startError_; }
    // Ends it at once, wherever it is, as a crash or the task manager would.
    void Kill();
    // Its exit code once it has ended, waiting at most `ms`; nullopt if it still runs.
    std::optional<int> Wait(unsigned ms);

private:
    void* process_ = nullptr;  // its HANDLE
    unsigned long startError_ = 0;
};

}  // namespace test_support
