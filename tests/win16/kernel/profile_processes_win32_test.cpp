// Private-profile writes across processes on Windows: a writer killed at any moment, and writers racing each
// other (the second processes are kernel_child, as Windows has no fork).
#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "tests/support/child_process.h"
#include "tests/support/win16/kernel/windows_dir_fixture.h"
#include "win16/kernel/kernel.h"

namespace {

using ProfileProcesses = WindowsDirTest;
using test_support::ChildProcess;

std::string textWithValue(const std::string& value) {
    return "; settings\r\n[ScreenSaver.Larko]\r\nMiliSecond=" + value + "\r\nDistance=9\r\n\r\n[other]\r\nx=1\r\n";
}

TEST_F(ProfileProcesses, KilledWriterLeavesTheOldOrTheNewFile) {
    const std::string shortValue = "10";
    const std::string longValue(4000, '7');
    put("control.ini", textWithValue(shortValue));
    std::mt19937 random(12345);
    // Fewer rounds than with fork: each start of a process costs far more here.
    for (int round = 0; round < 12; ++round) {
        ChildProcess writer("kernel_child.exe", {"alternate", dir_});
        ASSERT_TRUE(writer.Started()) << "CreateProcess error " << writer.StartError();
        std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(20, 120)(random)));
        writer.Kill();
        const std::string now = contents("control.ini");
        EXPECT_TRUE(now == textWithValue(shortValue) || now == textWithValue(longValue))
            << "round " << round << ": " << now.size() << " bytes";
    }
    // The lock died with its holders: this process can still write.
    EXPECT_EQ(WritePrivateProfileString("ScreenSaver.Larko", "Distance", "3", "control.ini"), TRUE);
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
    std::vector<std::unique_ptr<ChildProcess>> writers;
    for (int w = 0; w < kWriters; ++w) {
        writers.push_back(std::make_unique<ChildProcess>(
            "kernel_child.exe", std::vector<std::string>{"keys", dir_, std::to_string(w), std::to_string(kKeysEach)}));
        ASSERT_TRUE(writers.back()->Started()) << "CreateProcess error " << writers.back()->StartError();
    }
    for (auto& writer : writers) EXPECT_EQ(writer->Wait(60000), 0);
    EXPECT_EQ(GetPrivateProfileInt("s", "first", 0, "control.ini"), 1);
    for (int w = 0; w < kWriters; ++w)
        for (int k = 0; k < kKeysEach; ++k) {
            const std::string key = "w" + std::to_string(w) + "k" + std::to_string(k);
            const std::string section = k % 2 ? "s" : "t" + std::to_string(w);
            EXPECT_EQ(GetPrivateProfileInt(section.c_str(), key.c_str(), -1, "control.ini"), k) << key;
        }
}

}  // namespace
