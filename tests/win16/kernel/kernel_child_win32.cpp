// The second process of the Windows kernel tests (Windows has no fork):
//   kernel_child alternate DIR                  rewrites MiliSecond in DIR/control.ini, short and long, for ever
//   kernel_child keys DIR W N                   writes N keys of writer W; exit code 0 when every write worked
//   kernel_child instance MODULE READY_FILE     takes the single-instance rule, then writes READY_FILE and waits
//                                               to be killed; exit code 3 when another instance runs already
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "tests/support/test_environment.h"
#include "win16/kernel/kernel.h"

namespace {

// As profile_processes_win32_test.cpp expects them.
std::string TextValue(unsigned i) { return i % 2 ? "10" : std::string(4000, '7'); }

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "alternate" && argc == 3) {
        test_support::SetEnv("LARKO_WINDIR", argv[2]);
        for (unsigned i = 0;; ++i)
            WritePrivateProfileString("ScreenSaver.Larko", "MiliSecond", TextValue(i).c_str(), "control.ini");
    }
    if (mode == "keys" && argc == 5) {
        test_support::SetEnv("LARKO_WINDIR", argv[2]);
        const int w = std::stoi(argv[3]), count = std::stoi(argv[4]);
        bool ok = true;
        for (int k = 0; k < count; ++k) {
            const std::string key = "w" + std::to_string(w) + "k" + std::to_string(k);
            const std::string section = k % 2 ? "s" : "t" + std::to_string(w);
            ok &= WritePrivateProfileString(section.c_str(), key.c_str(), std::to_string(k).c_str(), "control.ini") ==
                  TRUE;
        }
        return ok ? 0 : 1;
    }
    if (mode == "instance" && argc == 4) {
        if (win16::AnotherInstanceRuns(argv[2])) return 3;
        std::ofstream(argv[3]) << "ready\n";
        for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    return 2;
}
