// The single-instance rule: a lock that another live process holds, released when that process dies.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "win16/kernel/kernel.h"

namespace {

// Runs the instance check against a forked child that holds the lock, and against directories that
// may or may not be used for it. Each test gets a fresh temporary directory as XDG_RUNTIME_DIR,
// and the old value is put back afterwards. A false answer for a proper module name means the
// caller now holds the lock, in a file called after the module with .lock added. The test process
// keeps what it takes, so the tests use different module names.
class InstanceLock : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "larko-run-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so pattern holds the real name afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        // Copied before setenv, which may invalidate the pointer that getenv gave.
        if (const char* old = std::getenv("XDG_RUNTIME_DIR")) saved_ = old;
        setenv("XDG_RUNTIME_DIR", dir_.c_str(), 1);
    }
    void TearDown() override {
        // An empty saved_ stands for a variable that wasn't set, so it is unset again.
        if (saved_.empty())
            unsetenv("XDG_RUNTIME_DIR");
        else
            setenv("XDG_RUNTIME_DIR", saved_.c_str(), 1);
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    // A child process that takes the lock, says so through a pipe and waits to be killed.
    pid_t startHolder(const char* module) {
        int fds[2];
        EXPECT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        if (child == 0) {
            close(fds[0]);
            const char answer = win16::AnotherInstanceRuns(module) ? 'y' : 'n';
            if (write(fds[1], &answer, 1) != 1) _exit(2);
            // The child must never return into the test runner; pause comes back after a handled
            // signal, hence the loop.
            for (;;) pause();
        }
        // With the parent's write end closed, the read below sees end of file instead of blocking
        // for ever if the child dies without answering.
        close(fds[1]);
        char answer = 0;
        // Blocks until the child has tried the lock, so the caller can't get ahead of it. The
        // answer 'n' means that the child got it.
        EXPECT_EQ(read(fds[0], &answer, 1), 1);
        close(fds[0]);
        EXPECT_EQ(answer, 'n');
        return child;
    }
    static void stop(pid_t child) {
        kill(child, SIGKILL);
        int status = 0;
        // Waits until the child has really ended, so the next check doesn't race with its death,
        // and no zombie is left.
        waitpid(child, &status, 0);
    }

    static std::string fallback() { return "/tmp/larko-" + std::to_string(getuid()); }

    std::string dir_;
    std::string saved_;
};

TEST_F(InstanceLock, AnotherLiveProcessHoldsIt) {
    const pid_t holder = startHolder("LOCKTEST1");
    EXPECT_TRUE(win16::AnotherInstanceRuns("LOCKTEST1"));
    EXPECT_FALSE(win16::AnotherInstanceRuns("OTHERMODULE1"));
    stop(holder);
    // The kernel released the dead holder's lock: this process now takes it and keeps it.
    EXPECT_FALSE(win16::AnotherInstanceRuns("LOCKTEST1"));
    // A lock that this process holds itself doesn't count as another instance.
    EXPECT_FALSE(win16::AnotherInstanceRuns("LOCKTEST1"));
    EXPECT_TRUE(std::filesystem::exists(dir_ + "/LOCKTEST1.lock"));
}

TEST_F(InstanceLock, ProgramsStartedLaterDoNotInheritIt) {
    EXPECT_FALSE(win16::AnotherInstanceRuns("LOCKTEST2"));
    const std::string lockPath = dir_ + "/LOCKTEST2.lock";
    int found = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        // Each entry is a link to what the descriptor has open. A descriptor that can't be read
        // gives an empty path, which doesn't match.
        if (std::filesystem::read_symlink(entry.path(), error) != lockPath) continue;
        ++found;
        const int flags = fcntl(std::stoi(entry.path().filename().string()), F_GETFD);
        // A failed fcntl gives -1, which has the FD_CLOEXEC bit set too, so the sign is tested
        // first.
        EXPECT_TRUE(flags >= 0 && (flags & FD_CLOEXEC)) << entry.path();
    }
    // Finding none would mean that the loop had checked nothing.
    EXPECT_EQ(found, 1);
}

TEST_F(InstanceLock, FallsBackToAPrivateTemporaryDirectory) {
    unsetenv("XDG_RUNTIME_DIR");
    // Named per process: the fallback directory is shared with every other run of this test by the same user.
    const std::string module = "LOCKTEST3-" + std::to_string(getpid());
    const pid_t holder = startHolder(module.c_str());
    EXPECT_TRUE(win16::AnotherInstanceRuns(module.c_str()));
    stop(holder);
    struct stat st {};
    // lstat doesn't follow links, so a symbolic link in this place would fail the directory check.
    ASSERT_EQ(lstat(fallback().c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 077, 0u);
    EXPECT_TRUE(std::filesystem::exists(fallback() + "/" + module + ".lock"));
    // The fallback is outside dir_, so TearDown doesn't remove this file.
    std::filesystem::remove(fallback() + "/" + module + ".lock");
}

// $XDG_RUNTIME_DIR gets the checks that the fallback gets: where another user could change the directory (or
// it is not one), the lock goes to the private fallback instead.
TEST_F(InstanceLock, UnsafeRuntimeDirectoryIsNotTrusted) {
    namespace fs = std::filesystem;
    const std::string shared = dir_ + "/shared", link = dir_ + "/link", file = dir_ + "/file";
    const std::string foreign = dir_ + "/foreign", relative = "relative-run";
    fs::create_directory(shared);
    fs::create_symlink(dir_, link);
    std::ofstream(file) << "x";
    fs::create_directory(foreign);
    const bool root = geteuid() == 0;
    // Only root can give a directory to another user; otherwise the last case names a missing
    // directory.
    if (root) {
        ASSERT_EQ(chown(foreign.c_str(), 54321, 54321), 0);
    }
    struct Case {
        const char* what;
        std::string runtimeDir;
        mode_t mode;  // given to runtimeDir when not 0
        std::string where;  // where a lock there would land
    };
    const Case cases[] = {
        {"group-writable", shared, 0770, shared},
        {"world-writable", shared, 0777, shared},
        {"world-writable and sticky, as /tmp", shared, 01777, shared},
        {"a symlink to a private directory", link, 0, dir_},
        {"a symlink, with a slash after it", link + "/", 0, dir_},
        {"a regular file", file, 0, file},
        {"a relative path", relative, 0, relative},
        {"another user's (a missing one where not root)", root ? foreign : dir_ + "/missing", 0, foreign},
    };
    for (const Case& c : cases) {
        if (c.mode) {
            ASSERT_EQ(chmod(c.runtimeDir.c_str(), c.mode), 0);
        }
        setenv("XDG_RUNTIME_DIR", c.runtimeDir.c_str(), 1);
        // The row index, 0 to 7, gives each case its own name, because this process still holds
        // the locks of the earlier cases.
        const std::string module = "LOCKTEST5-" + std::to_string(getpid()) + "-" + std::to_string(&c - cases);
        EXPECT_FALSE(win16::AnotherInstanceRuns(module.c_str())) << c.what;
        EXPECT_FALSE(fs::exists(c.where + "/" + module + ".lock")) << c.what;
        EXPECT_TRUE(fs::exists(fallback() + "/" + module + ".lock")) << c.what;
        fs::remove(fallback() + "/" + module + ".lock");
    }
    // The same directory, private again, is trusted.
    ASSERT_EQ(chmod(shared.c_str(), 0700), 0);
    // A slash after a real private directory does no harm, unlike the one after the link above.
    setenv("XDG_RUNTIME_DIR", (shared + "/").c_str(), 1);
    const std::string module = "LOCKTEST5-" + std::to_string(getpid());
    EXPECT_FALSE(win16::AnotherInstanceRuns(module.c_str()));
    EXPECT_TRUE(fs::exists(shared + "/" + module + ".lock"));
    EXPECT_FALSE(fs::exists(fallback() + "/" + module + ".lock"));
}

TEST_F(InstanceLock, NamesWithADirectoryAreNotLocks) {
    EXPECT_FALSE(win16::AnotherInstanceRuns("../escape"));
    EXPECT_FALSE(win16::AnotherInstanceRuns(""));
    EXPECT_FALSE(win16::AnotherInstanceRuns(nullptr));
    // Joined to dir_ unchecked, "../escape" would have put its lock file in the parent directory.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(dir_).parent_path() / "escape.lock"));
}

}  // namespace
