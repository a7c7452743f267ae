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
#include <map>
#include <string>
#include <vector>

#include "win16/kernel/instance_lock_names.h"
#include "win16/kernel/kernel.h"

namespace {

// Gives each test a private runtime directory and fixed display names, and puts the environment
// back afterwards. A test has a forked child take a lock, then asks from its own process whether
// another instance runs. A false answer also means that the asking process now holds the lock
// itself, so tests and table cases use module names of their own. Killing the child is what frees
// its lock.
class InstanceLock : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "larko-run-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so the string holds the real name only after
        // this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        // Must come before the setenv calls. A variable that was not set gets no entry, which
        // tells TearDown to unset it again.
        for (const char* name : kVariables)
            if (const char* old = std::getenv(name)) saved_[name] = old;
        setenv("XDG_RUNTIME_DIR", dir_.c_str(), 1);
        // The displays are the caller's to give: the environment's names must not change a lock's name.
        setenv("DISPLAY", ":77", 1);
        setenv("WAYLAND_DISPLAY", "wayland-77", 1);
    }
    void TearDown() override {
        for (const char* name : kVariables) {
            if (saved_.contains(name))
                setenv(name, saved_[name].c_str(), 1);
            else
                unsetenv(name);
        }
        // With an error code, a failed removal does not throw out of TearDown.
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    // A child process that takes the lock on `displays`, says so through a pipe and waits to be killed.
    pid_t startHolder(const char* module, const win16::InstanceDisplays& displays = {}) {
        int fds[2];
        EXPECT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        if (child == 0) {
            close(fds[0]);
            // 'n' means that nobody held the lock and the child now has it; the parent expects
            // this answer below.
            const char answer = win16::AnotherInstanceRuns(module, displays) ? 'y' : 'n';
            // _exit ends the child without running the exit handlers it inherited from the test
            // program.
            if (write(fds[1], &answer, 1) != 1) _exit(2);
            // The lock lasts as long as the process, so the child stays until stop() kills it.
            for (;;) pause();
        }
        // With the parent's write end closed, a child that dies early makes the read return 0
        // instead of blocking for ever.
        close(fds[1]);
        char answer = 0;
        // Blocks until the child has tried the lock, so the caller's own question cannot come too
        // early.
        EXPECT_EQ(read(fds[0], &answer, 1), 1);
        close(fds[0]);
        EXPECT_EQ(answer, 'n');
        return child;
    }
    static void stop(pid_t child) {
        kill(child, SIGKILL);
        int status = 0;
        // Waits for the child to be gone, so that its lock is free when this returns, and reaps
        // it.
        waitpid(child, &status, 0);
    }

    // Has to match the path that the code under test builds for the current user.
    static std::string fallback() { return "/tmp/larko-" + std::to_string(getuid()); }

    static constexpr const char* kVariables[] = {"XDG_RUNTIME_DIR", "DISPLAY", "WAYLAND_DISPLAY"};
    std::string dir_;
    std::map<std::string, std::string> saved_;
};

TEST_F(InstanceLock, AnotherLiveProcessHoldsIt) {
    const pid_t holder = startHolder("LOCKTEST1");
    EXPECT_TRUE(win16::AnotherInstanceRuns("LOCKTEST1"));
    // Another module's name is another lock, even while the first is held.
    EXPECT_FALSE(win16::AnotherInstanceRuns("OTHERMODULE1"));
    stop(holder);
    // The kernel released the dead holder's lock: this process now takes it and keeps it.
    EXPECT_FALSE(win16::AnotherInstanceRuns("LOCKTEST1"));
    // The process's own lock does not count as another instance, however often it asks.
    EXPECT_FALSE(win16::AnotherInstanceRuns("LOCKTEST1"));
    EXPECT_TRUE(std::filesystem::exists(dir_ + "/LOCKTEST1.lock"));
}

TEST_F(InstanceLock, ProgramsStartedLaterDoNotInheritIt) {
    EXPECT_FALSE(win16::AnotherInstanceRuns("LOCKTEST2"));
    const std::string lockPath = dir_ + "/LOCKTEST2.lock";
    int found = 0;
    // Each entry is a link named after a descriptor number and pointing to the open file, which is
    // how the lock's descriptor is found without the lock code giving it out.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        // On an error the result is an empty path, which differs from lockPath, so a descriptor
        // that has gone is skipped.
        if (std::filesystem::read_symlink(entry.path(), error) != lockPath) continue;
        ++found;
        const int flags = fcntl(std::stoi(entry.path().filename().string()), F_GETFD);
        // Close-on-exec keeps a started program from holding the lock after this process ends. The
        // sign is checked first because a failure, -1, has every bit set.
        EXPECT_TRUE(flags >= 0 && (flags & FD_CLOEXEC)) << entry.path();
    }
    // Without this the test would pass when the loop found no lock at all.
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
    // lstat does not follow links, so a symlink in place of the directory would fail the check
    // below.
    ASSERT_EQ(lstat(fallback().c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    // No rights for group or others: 0700 & 077 is 0, while 0750 would leave 050.
    EXPECT_EQ(st.st_mode & 077, 0u);
    EXPECT_TRUE(std::filesystem::exists(fallback() + "/" + module + ".lock"));
    // TearDown removes only dir_, so a lock file in the fallback directory has to be removed here.
    std::filesystem::remove(fallback() + "/" + module + ".lock");
}

// $XDG_RUNTIME_DIR gets the checks that the fallback gets: where another user could change the directory (or
// it is not one), the lock goes to the private fallback instead.
TEST_F(InstanceLock, UnsafeRuntimeDirectoryIsNotTrusted) {
    namespace fs = std::filesystem;
    const std::string shared = dir_ + "/shared", link = dir_ + "/link", file = dir_ + "/file";
    const std::string foreign = dir_ + "/foreign", relative = "relative-run";
    fs::create_directory(shared);
    // Points to dir_, which is private itself, so only its being a link can rule it out.
    fs::create_symlink(dir_, link);
    std::ofstream(file) << "x";
    fs::create_directory(foreign);
    // Only root may give a directory to another user; otherwise the last case uses a missing
    // directory.
    const bool root = geteuid() == 0;
    if (root) {
        ASSERT_EQ(chown(foreign.c_str(), 54321, 54321), 0);
    }
    struct Case {
        const char* what;
        std::string runtimeDir;
        mode_t mode;  // given to runtimeDir when not 0
        std::string where;  // where a lock there would land
    };
    // `where` differs from the given path for the links: a lock put through them would appear in
    // dir_.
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
            // chmod sets the mode exactly, where a mode given at creation would be cut by the
            // umask.
            ASSERT_EQ(chmod(c.runtimeDir.c_str(), c.mode), 0);
        }
        setenv("XDG_RUNTIME_DIR", c.runtimeDir.c_str(), 1);
        // The case's index makes the name new each time, since this process may still hold the
        // lock of the case before.
        const std::string module = "LOCKTEST5-" + std::to_string(getpid()) + "-" + std::to_string(&c - cases);
        // False here means that the lock was still obtained; the two checks after it show in which
        // directory.
        EXPECT_FALSE(win16::AnotherInstanceRuns(module.c_str())) << c.what;
        EXPECT_FALSE(fs::exists(c.where + "/" + module + ".lock")) << c.what;
        EXPECT_TRUE(fs::exists(fallback() + "/" + module + ".lock")) << c.what;
        fs::remove(fallback() + "/" + module + ".lock");
    }
    // The same directory, private again, is trusted.
    ASSERT_EQ(chmod(shared.c_str(), 0700), 0);
    // A slash at the end does no harm to a real directory, unlike the link with a slash above.
    setenv("XDG_RUNTIME_DIR", (shared + "/").c_str(), 1);
    const std::string module = "LOCKTEST5-" + std::to_string(getpid());
    EXPECT_FALSE(win16::AnotherInstanceRuns(module.c_str()));
    EXPECT_TRUE(fs::exists(shared + "/" + module + ".lock"));
    EXPECT_FALSE(fs::exists(fallback() + "/" + module + ".lock"));
}

// One instance per display: a run on another display is not the second one; a run on the same display under
// another of its names, or in a Wayland session whose X server it shares, is.
TEST_F(InstanceLock, IsPerDisplay) {
    struct Case {
        win16::InstanceDisplays holder, asker;
        bool another;
    };
    const std::string socket = "/run/user/7/wayland-1";
    // A holder with both an X display and a Wayland socket is found through either one. A holder
    // on :1 alone and an asker on a socket alone have nothing in common, so both may run.
    const Case cases[] = {
        {{":1", ""}, {":2", ""}, false},
        {{":1", ""}, {":1", ""}, true},
        {{":1", ""}, {":1.0", ""}, true},
        {{":1", ""}, {"unix:1", ""}, true},
        {{":1", ""}, {"localhost:1", ""}, true},
        {{"localhost:1.0", ""}, {":1", ""}, true},
        {{":1", ""}, {"otherhost:1", ""}, false},
        {{":1", socket}, {":1", ""}, true},
        {{":1", socket}, {"", socket}, true},
        {{"", socket}, {"", socket}, true},
        {{":1", socket}, {":2", "/run/user/7/wayland-2"}, false},
        {{":1", ""}, {"", socket}, false},
        {{"", ""}, {":1", ""}, false},
    };
    for (const Case& c : cases) {
        // A module per case is needed: where the answer is false, this process has taken the lock
        // on the asker's displays and would spoil later cases.
        const std::string module = "LOCKTEST6-" + std::to_string(&c - cases);
        const pid_t holder = startHolder(module.c_str(), c.holder);
        EXPECT_EQ(win16::AnotherInstanceRuns(module.c_str(), c.asker), c.another)
            << "held on \"" << c.holder.x11 << "\" \"" << c.holder.wayland << "\", asked on \"" << c.asker.x11
            << "\" \"" << c.asker.wayland << "\"";
        stop(holder);
    }
}

TEST(InstanceLockNames, OneForEachDisplayInOneFormForEachOfItsNames) {
    struct Case {
        win16::InstanceDisplays displays;
        std::vector<std::string> names;
    };
    // The screen number is dropped, `unix` and `localhost` become an empty host, and other hosts
    // go to lower case, so :0.1 and localhost:0 both give x11-:0. A display without a number after
    // the colon, such as `localhost:`, is left as it is. Characters unfit for the name become %
    // and two hex digits, / giving %2F; % itself becomes %25, so an encoded name cannot be
    // mistaken for a plain one. With both displays there are two names, X first.
    const Case cases[] = {
        {{"", ""}, {"LARKO.lock"}},
        {{":0", ""}, {"LARKO.x11-:0.lock"}},
        {{":0.1", ""}, {"LARKO.x11-:0.lock"}},
        {{"unix:12.0", ""}, {"LARKO.x11-:12.lock"}},
        {{"localhost:0", ""}, {"LARKO.x11-:0.lock"}},
        {{"LocalHost:10.0", ""}, {"LARKO.x11-:10.lock"}},
        {{"Host.Example:3", ""}, {"LARKO.x11-host.example:3.lock"}},
        {{"[::1]:2", ""}, {"LARKO.x11-%5B::1%5D:2.lock"}},
        {{"/tmp/launch-x/org.x:0", ""}, {"LARKO.x11-%2Ftmp%2Flaunch-x%2Forg.x:0.lock"}},
        {{"odd", ""}, {"LARKO.x11-odd.lock"}},
        {{":x", ""}, {"LARKO.x11-:x.lock"}},
        {{"localhost:", ""}, {"LARKO.x11-localhost:.lock"}},
        {{"", "/run/user/7/wayland-0"}, {"LARKO.wayland-%2Frun%2Fuser%2F7%2Fwayland-0.lock"}},
        {{":0", "/run/user/7/wayland-0"}, {"LARKO.x11-:0.lock", "LARKO.wayland-%2Frun%2Fuser%2F7%2Fwayland-0.lock"}},
        {{"", "/run/a b%"}, {"LARKO.wayland-%2Frun%2Fa%20b%25.lock"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(win16::InstanceLockNames("LARKO", c.displays), c.names)
            << "\"" << c.displays.x11 << "\" \"" << c.displays.wayland << "\"";
}

TEST_F(InstanceLock, NamesWithADirectoryAreNotLocks) {
    EXPECT_FALSE(win16::AnotherInstanceRuns("../escape"));
    EXPECT_FALSE(win16::AnotherInstanceRuns(""));
    EXPECT_FALSE(win16::AnotherInstanceRuns(nullptr));
    // Joined to the runtime directory, "../escape" would have put its lock file in the parent, so
    // that is where to look.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(dir_).parent_path() / "escape.lock"));
}

}  // namespace
