// Writing a private-profile file that is a link: a symbolic link stays a link and the file it names gets the
// new text; every name of a hard-linked file sees it, or on a full disk keeps the old text; owner, group and
// permission bits are kept.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "tests/support/win16/kernel/windows_dir_fixture.h"
#include "win16/kernel/kernel.h"

namespace {

namespace fs = std::filesystem;

class ProfileLinks : public WindowsDirTest {
protected:
    // A directory beside the Windows directory, as a dotfiles repository would be.
    void SetUp() override {
        WindowsDirTest::SetUp();
        elsewhere_ = dir_ + "-elsewhere";
        fs::create_directory(elsewhere_);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(elsewhere_, ignored);
        WindowsDirTest::TearDown();
    }
    static std::string read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void write(const std::string& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary) << bytes;
    }
    static struct stat statOf(const std::string& file) {
        struct stat st {};
        EXPECT_EQ(stat(file.c_str(), &st), 0) << file;
        return st;
    }
    // Only the named files are in the directory: no temporary file was left.
    static void expectOnly(const std::string& dir, std::initializer_list<std::string> names) {
        for (const auto& entry : fs::directory_iterator(dir)) {
            const std::string name = entry.path().filename().string();
            EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << dir << ": " << name;
        }
    }
    bool write(const char* value) { return WritePrivateProfileString("s", "k", value, "control.ini") == TRUE; }

    std::string elsewhere_;
};

TEST_F(ProfileLinks, SymbolicLinkStaysALinkAndItsTargetGetsTheText) {
    const std::string target = elsewhere_ + "/larko.ini";
    write(target, "; mine\n[s]\nk=old\n");
    ASSERT_EQ(chmod(target.c_str(), 0640), 0);
    fs::create_symlink(target, path("control.ini"));

    ASSERT_TRUE(write("new"));
    EXPECT_TRUE(fs::is_symlink(path("control.ini")));
    EXPECT_EQ(fs::read_symlink(path("control.ini")), target);
    EXPECT_EQ(read(target), "; mine\n[s]\nk=new\n");
    EXPECT_EQ(statOf(target).st_mode & 07777, 0640u);
    EXPECT_EQ(GetPrivateProfileInt("s", "missing", 7, "control.ini"), 7);
    char buffer[8];
    GetPrivateProfileString("s", "k", "", buffer, sizeof buffer, "control.ini");
    EXPECT_STREQ(buffer, "new");
    expectOnly(elsewhere_, {"larko.ini"});
    expectOnly(dir_, {"control.ini", ".control.ini.lock"});
}

TEST_F(ProfileLinks, ChainOfRelativeLinksIsFollowedToItsEnd) {
    // control.ini -> hop.ini (beside it) -> ../<elsewhere>/sub/end.ini
    fs::create_directory(elsewhere_ + "/sub");
    const std::string end = elsewhere_ + "/sub/end.ini";
    write(end, "[s]\r\nk=1\r\n");
    fs::create_symlink("../" + fs::path(elsewhere_).filename().string() + "/sub/end.ini", path("hop.ini"));
    fs::create_symlink("hop.ini", path("control.ini"));

    ASSERT_TRUE(write("22"));
    EXPECT_EQ(read(end), "[s]\r\nk=22\r\n");
    EXPECT_TRUE(fs::is_symlink(path("control.ini")));
    EXPECT_TRUE(fs::is_symlink(path("hop.ini")));
    EXPECT_EQ(GetPrivateProfileInt("s", "k", 0, "control.ini"), 22);
}

TEST_F(ProfileLinks, DanglingLinkCreatesTheFileItNames) {
    // As a shell's redirection does: a link made before the file it names exists gets that file.
    const std::string target = elsewhere_ + "/new.ini";
    fs::create_symlink(target, path("control.ini"));
    ASSERT_TRUE(write("v"));
    EXPECT_TRUE(fs::is_symlink(path("control.ini")));
    EXPECT_EQ(read(target), "[s]\nk=v\n");
    EXPECT_EQ(statOf(target).st_mode & 077, 0u);

    // A link into a directory that does not exist: nothing is created.
    fs::remove(path("control.ini"));
    fs::create_symlink(elsewhere_ + "/missing/new.ini", path("control.ini"));
    EXPECT_FALSE(write("v"));
    EXPECT_FALSE(fs::exists(elsewhere_ + "/missing"));
    EXPECT_TRUE(fs::is_symlink(path("control.ini")));
}

TEST_F(ProfileLinks, LinkLoopsAndLinksToDirectoriesFail) {
    fs::create_symlink("b.ini", path("control.ini"));
    fs::create_symlink("control.ini", path("b.ini"));
    EXPECT_FALSE(write("v"));
    EXPECT_EQ(fs::read_symlink(path("control.ini")), "b.ini");
    EXPECT_EQ(fs::read_symlink(path("b.ini")), "control.ini");

    fs::remove(path("control.ini"));
    fs::create_symlink(elsewhere_ + "/", path("control.ini"));
    EXPECT_FALSE(write("v"));
    fs::remove(path("control.ini"));
    fs::create_symlink(elsewhere_, path("control.ini"));
    EXPECT_FALSE(write("v"));
    expectOnly(elsewhere_, {});
}

TEST_F(ProfileLinks, EveryNameOfAHardLinkedFileSeesTheText) {
    const std::string other = elsewhere_ + "/alias.ini";
    put("control.ini", "; top\n[s]\nk=1\nj=2\n");
    ASSERT_EQ(chmod(path("control.ini").c_str(), 0604), 0);
    fs::create_hard_link(path("control.ini"), other);
    const ino_t inode = statOf(other).st_ino;

    // Longer, then shorter than before: the tail moves both ways and nothing of the old text is left.
    ASSERT_TRUE(write("1000"));
    EXPECT_EQ(read(other), "; top\n[s]\nk=1000\nj=2\n");
    ASSERT_TRUE(write(""));
    EXPECT_EQ(read(other), "; top\n[s]\nk=\nj=2\n");
    ASSERT_EQ(WritePrivateProfileString("t", "new", "x", "control.ini"), TRUE);
    EXPECT_EQ(read(other), "; top\n[s]\nk=\nj=2\n[t]\nnew=x\n");
    EXPECT_EQ(contents("control.ini"), read(other));
    EXPECT_EQ(statOf(path("control.ini")).st_ino, inode);
    EXPECT_EQ(statOf(other).st_nlink, 2u);
    EXPECT_EQ(statOf(other).st_mode & 07777, 0604u);
    expectOnly(dir_, {"control.ini", ".control.ini.lock"});
}

// A hard-linked file is rewritten in place. Where the disk cannot hold the longer text (the file-size limit
// stands in for a full disk: it fails the write at the same byte every time), the write fails and every name
// keeps the old bytes; a change that needs no more room still goes through.
TEST_F(ProfileLinks, AHardLinkedFileThatCannotGrowKeepsItsBytesUnderEveryName) {
    const std::string other = elsewhere_ + "/alias.ini";
    std::string old = "[ScreenSaver.Larko]\nMiliSecond=90\n";
    while (old.size() < 8150) old += "; " + std::string(60, 'x') + "\n";
    old += "[ScreenSaver]\nPassword=A*\n";
    put("control.ini", old);
    fs::create_hard_link(path("control.ini"), other);
    constexpr rlim_t kLimit = 8192;
    ASSERT_LT(old.size(), kLimit);
    struct Case {
        std::string value;
        bool written;
    };
    for (const Case& c : {Case{std::string(200, '7'), false}, Case{"10", true}}) {
        const std::string before = read(other);
        const pid_t child = fork();
        if (child == 0) {
            const rlimit limit{kLimit, kLimit};
            signal(SIGXFSZ, SIG_IGN);
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(2);
            _exit(WritePrivateProfileString("ScreenSaver.Larko", "MiliSecond", c.value.c_str(), "control.ini") == TRUE);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 2);
        EXPECT_EQ(WEXITSTATUS(status) == 1, c.written) << c.value.size() << " digits";
        const std::string now = read(other);
        EXPECT_EQ(contents("control.ini"), now);
        if (c.written)
            EXPECT_EQ(GetPrivateProfileInt("ScreenSaver.Larko", "MiliSecond", 0, "control.ini"), 10);
        else
            EXPECT_EQ(now, before) << now.size() << " bytes, ending " << now.substr(now.size() - 20);
        EXPECT_EQ(statOf(other).st_nlink, 2u);
    }
    expectOnly(dir_, {"control.ini", ".control.ini.lock"});
}

TEST_F(ProfileLinks, ReadOnlyTargetIsKept) {
    const std::string target = elsewhere_ + "/larko.ini";
    write(target, "[s]\nk=1\n");
    ASSERT_EQ(chmod(target.c_str(), 0444), 0);
    fs::create_symlink(target, path("control.ini"));
    EXPECT_FALSE(write("2"));
    EXPECT_EQ(read(target), "[s]\nk=1\n");
}

// Root may give files away, so there both owner and group of another user's file are kept, through a link
// and without one; and root does not follow another user's link.
class ProfileOwnership : public ProfileLinks {
protected:
    void SetUp() override {
        ProfileLinks::SetUp();
        if (geteuid() != 0) GTEST_SKIP() << "only root can make files of another owner";
    }
    static constexpr uid_t kUser = 54321;
    static constexpr gid_t kGroup = 54322;
};

TEST_F(ProfileOwnership, OwnerAndGroupAreKept) {
    const std::string target = elsewhere_ + "/larko.ini";
    write(target, "[s]\nk=1\n");
    ASSERT_EQ(chown(target.c_str(), kUser, kGroup), 0);
    fs::create_symlink(target, path("control.ini"));
    ASSERT_TRUE(write("2"));
    EXPECT_EQ(statOf(target).st_uid, kUser);
    EXPECT_EQ(statOf(target).st_gid, kGroup);

    fs::remove(path("control.ini"));
    put("control.ini", "[s]\nk=1\n");
    ASSERT_EQ(chown(path("control.ini").c_str(), kUser, kGroup), 0);
    ASSERT_TRUE(write("3"));
    EXPECT_EQ(statOf(path("control.ini")).st_uid, kUser);
    EXPECT_EQ(statOf(path("control.ini")).st_gid, kGroup);
    EXPECT_EQ(contents("control.ini"), "[s]\nk=3\n");
}

TEST_F(ProfileOwnership, AnotherUsersLinkIsNotFollowed) {
    const std::string target = elsewhere_ + "/victim";
    write(target, "[s]\nk=1\n");
    fs::create_symlink(target, path("control.ini"));
    ASSERT_EQ(lchown(path("control.ini").c_str(), kUser, kGroup), 0);
    EXPECT_FALSE(write("2"));
    EXPECT_EQ(read(target), "[s]\nk=1\n");
    EXPECT_TRUE(fs::is_symlink(path("control.ini")));
}

}  // namespace
