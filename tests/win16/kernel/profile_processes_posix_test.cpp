// Private-profile writes across processes: a writer killed at any moment, and writers racing each other.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <string>

#include "tests/support/win16/kernel/windows_dir_fixture.h"
#include "win16/kernel/busy_wait.h"
#include "win16/kernel/kernel.h"

namespace {

using ProfileProcesses = WindowsDirTest;

// Forks writers that change one control.ini through WritePrivateProfileString, then reads the
// result in the parent. One test kills a writer at random moments and accepts just two complete
// texts, which this function builds around the value. The other lets several writers add different
// keys at once and looks for each key afterwards. In both, the parent waits for a child to end
// before it judges the file.
std::string textWithValue(const std::string& value) {
    return "; settings\r\n[ScreenSaver.Larko]\r\nMiliSecond=" + value + "\r\nDistance=9\r\n\r\n[other]\r\nx=1\r\n";
}

TEST_F(ProfileProcesses, KilledWriterLeavesTheOldOrTheNewFile) {
    const std::string shortValue = "10";
    // The lengths differ widely, so a cut-off file or a leftover tail would match neither text.
    const std::string longValue(4000, '7');
    put("control.ini", textWithValue(shortValue));
    // A fixed seed repeats the same delays in every run.
    std::mt19937 random(12345);
    for (int round = 0; round < 40; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Runs until killed, so the child never gets back into the test runner.
            for (unsigned i = 0;; ++i)
                WritePrivateProfileString("ScreenSaver.Larko", "MiliSecond", (i % 2 ? shortValue : longValue).c_str(),
                                          "control.ini");
        }
        // Up to 3 ms, so the kill may come before the first write or in the middle of a later one.
        usleep(std::uniform_int_distribution<useconds_t>(0, 3000)(random));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        const std::string now = contents("control.ini");
        EXPECT_TRUE(now == textWithValue(shortValue) || now == textWithValue(longValue))
            << "round " << round << ": " << now.size() << " bytes";
    }
    // The lock died with its holders: this process can still write.
    EXPECT_EQ(WritePrivateProfileString("ScreenSaver.Larko", "Distance", "3", "control.ini"), TRUE);
    // The default 9 is also the old value, so 3 can only come from the write above.
    EXPECT_EQ(GetPrivateProfileInt("ScreenSaver.Larko", "Distance", 9, "control.ini"), 3);
    // and the killed writers' temporary files are gone.
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "control.ini" || name == ".control.ini.lock") << name;
    }
}

TEST_F(ProfileProcesses, ConcurrentWritersLoseNoKey) {
    constexpr int kWriters = 4;
    constexpr int kKeysEach = 25;
    put("control.ini", "[s]\r\nfirst=1\r\n");
    pid_t children[kWriters];
    for (int w = 0; w < kWriters; ++w) {
        children[w] = fork();
        ASSERT_GE(children[w], 0);
        if (children[w] == 0) {
            bool ok = true;
            for (int k = 0; k < kKeysEach; ++k) {
                const std::string key = "w" + std::to_string(w) + "k" + std::to_string(k);
                // Odd keys go to the section that all writers share, even ones to the writer's
                // own: writer 2 puts w2k3 in [s] and w2k4 in [t2].
                const std::string section = k % 2 ? "s" : "t" + std::to_string(w);
                ok &= WritePrivateProfileString(section.c_str(), key.c_str(), std::to_string(k).c_str(),
                                                "control.ini") == TRUE;
            }
            // The exit code carries the result, as a failed expectation in the child wouldn't
            // reach the parent; _exit also skips the exit handlers and buffers copied by fork.
            _exit(ok ? 0 : 1);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // The key from before the race must survive as well.
    EXPECT_EQ(GetPrivateProfileInt("s", "first", 0, "control.ini"), 1);
    for (int w = 0; w < kWriters; ++w)
        for (int k = 0; k < kKeysEach; ++k) {
            const std::string key = "w" + std::to_string(w) + "k" + std::to_string(k);
            const std::string section = k % 2 ? "s" : "t" + std::to_string(w);
            // The values run from 0 to 24, so the default -1 marks a lost key.
            EXPECT_EQ(GetPrivateProfileInt(section.c_str(), key.c_str(), -1, "control.ini"), k) << key;
        }
}

}  // namespace

namespace {

int g_busyCalls = 0;
void countBusyCall() { ++g_busyCalls; }

// A child that takes the writers' lock, says so through the pipe, holds it for holdMs and ends.
pid_t holdLockInChild(const std::string& dir, int holdMs) {
    int ready[2];
    if (pipe(ready) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        const int fd = open((dir + "/.control.ini.lock").c_str(), O_RDWR | O_CREAT, 0600);
        if (fd < 0 || flock(fd, LOCK_EX) != 0) _exit(1);
        if (write(ready[1], "x", 1) != 1) _exit(1);
        usleep(static_cast<useconds_t>(holdMs) * 1000u);
        _exit(0);
    }
    char byte = 0;
    const bool held = read(ready[0], &byte, 1) == 1;
    close(ready[0]);
    close(ready[1]);
    return held ? child : -1;
}

// A writer in another process that keeps the lock far longer than a rewrite takes: the write waits a bounded
// while, with the busy hook running between its tries, then fails with the file as it was. A lock let go
// within that while is taken, and the write made.
TEST_F(ProfileProcesses, AHeldLockIsWaitedForABoundedWhileWithTheBusyHookRunning) {
    const std::string before = textWithValue("10");
    put("control.ini", before);
    win16::SetBusyHook(&countBusyCall);

    g_busyCalls = 0;
    const pid_t stuck = holdLockInChild(dir_, 60'000);
    ASSERT_GT(stuck, 0);
    EXPECT_EQ(WritePrivateProfileString("ScreenSaver.Larko", "MiliSecond", "20", "control.ini"), FALSE);
    EXPECT_GT(g_busyCalls, 0);
    EXPECT_EQ(contents("control.ini"), before);
    kill(stuck, SIGKILL);
    waitpid(stuck, nullptr, 0);

    g_busyCalls = 0;
    const pid_t brief = holdLockInChild(dir_, 200);
    ASSERT_GT(brief, 0);
    EXPECT_EQ(WritePrivateProfileString("ScreenSaver.Larko", "MiliSecond", "20", "control.ini"), TRUE);
    EXPECT_GT(g_busyCalls, 0) << "the lock was free at once";
    EXPECT_EQ(contents("control.ini"), textWithValue("20"));
    waitpid(brief, nullptr, 0);
    win16::SetBusyHook(nullptr);
}

}  // namespace
