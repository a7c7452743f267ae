// The signals held while a full-screen window shows: SIGHUP, SIGPIPE and SIGALRM are ignored, SIGTERM and
// SIGINT are left alone, and the earlier dispositions come back when the window goes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "win16/entry/screen_signals.h"

namespace {

using win16::entry::ScreenSignals;

void (*dispositionOf(int signal))(int) {
    struct sigaction current {};
    sigaction(signal, nullptr, &current);
    return current.sa_handler;
}

// Runs body in a child process and returns how the child ended, so that a signal that is not held ends only
// the child.
int inChild(void (*body)()) {
    const pid_t child = fork();
    if (child == 0) {
        body();
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

TEST(ScreenSignals, IgnoredWhileAFullScreenWindowShows) {
    const int status = inChild([] {
        for (const int s : ScreenSignals::kSignals) signal(s, SIG_DFL);
        ScreenSignals held;
        held.Hold(true);
        for (const int s : ScreenSignals::kSignals) raise(s);
    });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

TEST(ScreenSignals, TermAndIntStillEndIt) {
    for (const int s : {SIGTERM, SIGINT}) {
        static int sent;
        sent = s;
        const int status = inChild([] {
            signal(sent, SIG_DFL);
            ScreenSignals held;
            held.Hold(true);
            raise(sent);
        });
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == s) << "signal " << s << ", status " << status;
    }
}

TEST(ScreenSignals, EarlierDispositionsComeBack) {
    // As after nohup: SIGHUP ignored before, and still ignored after; the others back to their defaults.
    struct sigaction before[ScreenSignals::kSignals.size()];
    for (std::size_t i = 0; i < ScreenSignals::kSignals.size(); ++i)
        sigaction(ScreenSignals::kSignals[i], nullptr, &before[i]);
    signal(SIGHUP, SIG_IGN);
    signal(SIGPIPE, SIG_DFL);
    signal(SIGALRM, SIG_DFL);
    {
        ScreenSignals held;
        held.Hold(false);
        EXPECT_FALSE(held.Held());
        EXPECT_EQ(dispositionOf(SIGALRM), SIG_DFL);
        held.Hold(true);
        held.Hold(true);
        EXPECT_TRUE(held.Held());
        for (const int s : ScreenSignals::kSignals) EXPECT_EQ(dispositionOf(s), SIG_IGN) << s;
        held.Hold(false);
        EXPECT_EQ(dispositionOf(SIGHUP), SIG_IGN);
        EXPECT_EQ(dispositionOf(SIGPIPE), SIG_DFL);
        EXPECT_EQ(dispositionOf(SIGALRM), SIG_DFL);
        held.Hold(true);
    }
    // Its end gives them back too.
    EXPECT_EQ(dispositionOf(SIGPIPE), SIG_DFL);
    EXPECT_EQ(dispositionOf(SIGALRM), SIG_DFL);
    for (std::size_t i = 0; i < ScreenSignals::kSignals.size(); ++i)
        sigaction(ScreenSignals::kSignals[i], &before[i], nullptr);
}

}  // namespace
