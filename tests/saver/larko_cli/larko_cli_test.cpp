// The built program run headless as a subprocess, `larko --headless ... --trace /s`: the trace it prints,
// one line per tick, and its exit code, with the settings as read from a fresh control.ini, odd ones
// included; every run is bounded by --ticks and must end by itself.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/win16/gdi/png_reader.h"
#include "tests/support/win16/kernel/windows_dir_fixture.h"
#include "win16/kernel/kernel.h"

namespace {

struct ProgramRun {
    int exitCode = -1;  // -1 when the program did not exit normally (a signal, the alarm)
    std::vector<std::string> lines;
};

class LarkoCli : public WindowsDirTest {
protected:
    void PutIni(const std::string& bytes) const { put("control.ini", bytes); }
    bool IniExists() const { return std::filesystem::exists(path("control.ini")); }

    // The program with its own Windows directory and lock directory, so that runs in parallel are not each
    // other's second instance. A run that has not ended after 60 s of real time is killed by its alarm.
    ProgramRun RunLarko(std::vector<std::string> options) const {
        std::vector<std::string> args{LARKO_PROGRAM, "--headless"};
        args.insert(args.end(), options.begin(), options.end());
        args.push_back("--trace");
        args.push_back("/s");
        int out[2];
        if (pipe(out) != 0) return {};
        const pid_t pid = fork();
        if (pid == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            setenv("LARKO_WINDIR", dir_.c_str(), 1);
            setenv("XDG_RUNTIME_DIR", dir_.c_str(), 1);
            alarm(60);
            std::vector<char*> argv;
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(out[1]);
        std::string text;
        char buffer[4096];
        for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
            text.append(buffer, static_cast<std::size_t>(n));
        close(out[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        ProgramRun run;
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) run.lines.push_back(line);
        return run;
    }
};

TEST_F(LarkoCli, HelpDescribesTheSaversCommandLineThenThePlatformsOptions) {
    const ProgramRun run = RunLarko({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    ASSERT_GE(run.lines.size(), 6u);
    EXPECT_EQ(run.lines[0], "usage: larko [OPTION...] [/s | SETTINGS ARGUMENTS]");
    EXPECT_EQ(run.lines[2], "  /s (or -s, s)          run the screen saver");
    EXPECT_EQ(run.lines[3], "  anything else          open the settings");
    EXPECT_EQ(run.lines[5].rfind("Options of the platform", 0), 0u) << run.lines[5];
    EXPECT_FALSE(IniExists()) << "--help ran the program";
}

TEST_F(LarkoCli, TraceStartsWithTheTargetAndSeedThenOneMoveLinePerTick) {
    const ProgramRun run = RunLarko({"--screen=640x480", "--clock=0", "--ticks=3"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.lines, (std::vector<std::string>{"start target 320 240 seed 13", "tick 1 move 26 23 15",
                                                   "tick 2 move 35 29 14", "tick 3 move 44 35 15"}));
    EXPECT_FALSE(IniExists()) << "the saver wrote settings";
}

// Headless runs are scripts and tests, not a user's session: a saver on the display (here, this process
// holding the lock) must not turn them into a second instance that ends at once.
TEST_F(LarkoCli, AHeadlessRunIgnoresTheInstanceThatHoldsTheDisplay) {
    setenv("XDG_RUNTIME_DIR", dir_.c_str(), 1);
    ASSERT_FALSE(win16::AnotherInstanceRuns("THELARKO"));
    ASSERT_TRUE(std::filesystem::exists(dir_ + "/THELARKO.lock"));
    const ProgramRun run = RunLarko({"--screen=640x480", "--clock=0", "--ticks=1"});
    unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.lines, (std::vector<std::string>{"start target 320 240 seed 13", "tick 1 move 26 23 15"}));
}

TEST_F(LarkoCli, ACatchAtStartThenTheSeededRetargetAndTheFirstMoveFromTheStart) {
    const ProgramRun run = RunLarko({"--screen=640x480", "--clock=0", "--cursor=10,10", "--ticks=3"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.lines, (std::vector<std::string>{"start target 10 10 seed 13", "tick 1 caught",
                                                   "tick 2 retarget 81 56 move 26 22 15", "tick 3 move 35 27 14"}));
}

TEST_F(LarkoCli, TheSeedIsTheTickCountAtStartPlus13In16Bits) {
    const struct {
        const char* clock;
        const char* start;
    } cases[] = {
        {"--clock=1000", "start target 320 240 seed 1013"},
        {"--clock=65530", "start target 320 240 seed 7"},
        {"--clock=4294967295", "start target 320 240 seed 12"},
    };
    for (const auto& c : cases) {
        const ProgramRun run = RunLarko({c.clock, "--ticks=1"});
        EXPECT_EQ(run.exitCode, 0) << c.clock;
        ASSERT_FALSE(run.lines.empty()) << c.clock;
        EXPECT_EQ(run.lines[0], c.start);
    }
}

// (17, 17) to (300, 190): 31 degrees, down-right, the cross offset 173/283 of the step of 9 cut to 5.
TEST_F(LarkoCli, ASmallScreenAndACursorOffItsCentre) {
    const ProgramRun run = RunLarko({"--screen=320x200", "--cursor=300,190", "--ticks=1"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.lines, (std::vector<std::string>{"start target 300 190 seed 13", "tick 1 move 26 22 15"}));
}

// Odd settings run as read and end after their ticks with a sane trace; none may hang or crash.
TEST_F(LarkoCli, OddSettingsRunAsReadAndEndNormally) {
    const struct {
        const char* ini;
        unsigned ticks;
        const char* everyMove;  // when every tick must be this move (a step of 0 stays on its point)
    } cases[] = {
        {"", 300, nullptr},
        {"[ScreenSaver.Larko]\nMiliSecond=0\n", 2000, nullptr},
        {"[ScreenSaver.Larko]\nMiliSecond=-5\n", 50, nullptr},
        {"[ScreenSaver.Larko]\nMiliSecond=40000\n", 50, nullptr},
        {"[ScreenSaver.Larko]\nMiliSecond=99999\nDistance=99999\n", 300, nullptr},
        {"[ScreenSaver.Larko]\nMiliSecond=abc\nDistance=abc\nPWProtected=abc\n", 300, nullptr},
        {"[ScreenSaver.Larko]\nMiliSecond=1\nDistance=0\n", 300, "move 17 17"},
        {"[ScreenSaver.Larko]\nMiliSecond=1\nDistance=400\n", 300, nullptr},
        {"[ScreenSaver.Larko]\nMiliSecond=1\nDistance=-1\n", 300, nullptr},
        {"[ScreenSaver.Larko]\nMiliSecond=1\nDistance=40000\n", 300, nullptr},
        {"[ScreenSaver.Larko]\nMiliSecond=1\nDistance=32767\nPWProtected=2\n", 300, nullptr},
    };
    const std::regex start(R"(start target -?\d+ -?\d+ seed \d+)");
    const std::regex tick(R"(tick (\d+)( retarget \d+ \d+)?( move -?\d+ -?\d+ (\d+)| caught))");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ini);
        PutIni(c.ini);
        const ProgramRun run = RunLarko({"--ticks=" + std::to_string(c.ticks)});
        EXPECT_EQ(run.exitCode, 0);
        ASSERT_EQ(run.lines.size(), c.ticks + 1);
        EXPECT_TRUE(std::regex_match(run.lines[0], start)) << run.lines[0];
        for (unsigned i = 1; i <= c.ticks; ++i) {
            std::smatch m;
            ASSERT_TRUE(std::regex_match(run.lines[i], m, tick)) << run.lines[i];
            EXPECT_EQ(m[1].str(), std::to_string(i));
            if (m[4].matched) {
                EXPECT_LE(std::stoi(m[4].str()), 15) << run.lines[i];
            }
            if (c.everyMove) {
                EXPECT_NE(run.lines[i].find(c.everyMove), std::string::npos) << run.lines[i];
            }
        }
    }
}

// The same run at scale 2 on a display twice the size: the program sees the same screen and runs the same
// chase, and the screenshot shows each of its pixels as a 2 x 2 block.
TEST_F(LarkoCli, AtScaleTwoTheScreenshotShowsTheSameRunInBlocks) {
    const ProgramRun plain = RunLarko({"--ticks=30", "--screenshot=" + path("scale1.png")});
    const ProgramRun scaled =
        RunLarko({"--screen=1280x960", "--scale=2", "--ticks=30", "--screenshot=" + path("scale2.png")});
    EXPECT_EQ(plain.exitCode, 0);
    EXPECT_EQ(scaled.exitCode, 0);
    EXPECT_EQ(scaled.lines, plain.lines) << "the program saw another screen";
    const std::optional<test_support::Picture> one = test_support::ReadPng(path("scale1.png"));
    const std::optional<test_support::Picture> two = test_support::ReadPng(path("scale2.png"));
    ASSERT_TRUE(one && two);
    ASSERT_EQ(one->width, 640);
    ASSERT_EQ(two->width, 1280);
    ASSERT_EQ(two->height, 960);
    int wrong = 0, lit = 0;
    for (int y = 0; y < two->height; ++y) {
        for (int x = 0; x < two->width; ++x) {
            const std::uint32_t pixel = two->pixels[static_cast<std::size_t>(y) * two->width + x];
            if (pixel != one->pixels[static_cast<std::size_t>(y / 2) * one->width + x / 2]) ++wrong;
            if (pixel != 0) ++lit;
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(lit, 0) << "nothing drawn: the comparison proves nothing";
}

TEST_F(LarkoCli, AScreenshotOfTheRunIsAPng) {
    const ProgramRun run = RunLarko({"--ticks=20", "--screenshot=" + path("run.png")});
    EXPECT_EQ(run.exitCode, 0);
    std::ifstream png(path("run.png"), std::ios::binary);
    char magic[8] = {};
    png.read(magic, sizeof magic);
    EXPECT_EQ(std::string(magic, 8), std::string("\x89PNG\r\n\x1a\n", 8));
}

}  // namespace
