// Reading private-profile files, what only POSIX systems have: a pipe in place of the file, and a sparse file of
// gigabytes read under an address-space limit that a whole or line-by-line read could not keep.
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/win16/kernel/windows_dir_fixture.h"
#include "win16/kernel/kernel.h"

namespace {

using ProfileRead = WindowsDirTest;

TEST_F(ProfileRead, PipeInPlaceOfTheFileDoesNotHang) {
    ASSERT_EQ(mkfifo(path("control.ini").c_str(), 0600), 0);
    EXPECT_EQ(GetPrivateProfileInt("s", "k", 90, "control.ini"), 90);
}

// The process's address space now, from /proc/self/status, in bytes.
std::uint64_t addressSpaceSize() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmSize:")) return std::stoull(line.substr(7)) * 1024u;
    return 0;
}

constexpr std::uint64_t kSparseSize = 4ull << 30;

// Runs body in a child whose address space may grow by 64 MiB at most; the child's exit status, 0 when the
// body held and every expectation in it passed.
template <typename Body>
int underAddressSpaceLimit(Body body) {
    const pid_t child = fork();
    if (child == 0) {
        const rlimit limit{addressSpaceSize() + (64u << 20), addressSpaceSize() + (64u << 20)};
        if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(3);
        _exit(body() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The settings at the top, then gigabytes of hole: zero bytes that run on the last line, which has no line end.
TEST_F(ProfileRead, SparseFileOfGigabytesReadsInLittleMemory) {
    const std::string head = "[ScreenSaver.Larko]\nMiliSecond=40\nPWProtected=1\n[ScreenSaver]\nPassword=AB";
    put("control.ini", head);
    ASSERT_EQ(truncate(path("control.ini").c_str(), static_cast<off_t>(kSparseSize)), 0);
    struct stat st {};
    ASSERT_EQ(stat(path("control.ini").c_str(), &st), 0);
    if (static_cast<std::uint64_t>(st.st_blocks) * 512u >= kSparseSize) GTEST_SKIP() << "no sparse files here";

    EXPECT_EQ(underAddressSpaceLimit([] {
                  char password[21] = "";
                  GetPrivateProfileString("ScreenSaver", "Password", "", password, sizeof password, "control.ini");
                  char missing[8] = "";
                  GetPrivateProfileString("ScreenSaver", "Other", "DEF", missing, sizeof missing, "control.ini");
                  return GetPrivateProfileInt("ScreenSaver.Larko", "PWProtected", 0, "control.ini") == 1 &&
                         GetPrivateProfileInt("ScreenSaver.Larko", "MiliSecond", 90, "control.ini") == 40 &&
                         GetPrivateProfileInt("ScreenSaver.Larko", "Distance", 9, "control.ini") == 9 &&
                         GetPrivateProfileInt("Elsewhere", "Distance", 9, "control.ini") == 9 &&
                         std::string(password) == "AB" && std::string(missing) == "DEF";
              }),
              0);
}

// A write to such a file is refused within the same limit, and leaves it as it was.
TEST_F(ProfileRead, SparseFileOfGigabytesIsNotRewritten) {
    const std::string head = "[ScreenSaver.Larko]\nMiliSecond=40\n";
    put("control.ini", head);
    ASSERT_EQ(truncate(path("control.ini").c_str(), static_cast<off_t>(kSparseSize)), 0);
    EXPECT_EQ(underAddressSpaceLimit([] {
                  return WritePrivateProfileString("ScreenSaver.Larko", "MiliSecond", "50", "control.ini") == FALSE;
              }),
              0);
    EXPECT_EQ(std::filesystem::file_size(path("control.ini")), kSparseSize);
    std::ifstream in(path("control.ini"), std::ios::binary);
    std::string start(head.size(), '\0');
    in.read(start.data(), static_cast<std::streamsize>(start.size()));
    EXPECT_EQ(start, head);
}

}  // namespace
