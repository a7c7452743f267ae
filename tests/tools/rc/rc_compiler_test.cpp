// Tests of the resource compiler larko_rc run as the build runs it: a subprocess on scripts in a scratch
// directory, judged by exit status, the error line on stderr and the files it writes.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Runs larko_rc as a child process and judges it from outside. Each test gets its own scratch
// directory: write() places scripts and images there, compile() builds the command line, and run()
// spawns it, waits, and returns the exit status with the captured stderr. The tests then look at
// out.cpp and out.d. run() also starts the C++ compiler on the emitted source. Children inherit
// this environment through environ, which POSIX leaves to the program to declare.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// The status stays -1 when the child could not be started or was ended by a signal, so neither can
// pass for the exit status 1 that the error tests expect.
struct RunResult {
    int status = -1;
    std::string errors;
};

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

RunResult run(const std::vector<std::string>& args, const fs::path& stderrFile) {
    std::vector<char*> argv;
    // posix_spawn wants pointers to non-const char. They point into args, which outlives the call.
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    // The argument array must end with a null pointer.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptor 2 of the child goes to the file, truncated on opening, so the text read later
    // comes from this run alone.
    posix_spawn_file_actions_addopen(&actions, 2, stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    RunResult result;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int wstatus = 0;
        // Waiting ends the child before its stderr file is read below, and leaves no zombie
        // process.
        waitpid(pid, &wstatus, 0);
        result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    result.errors = readFile(stderrFile);
    return result;
}

class ResourceCompiler : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the six X's, so the pattern has to be a modifiable
        // string, not a literal.
        std::string pattern = (fs::temp_directory_path() / "larko_rc_test_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path write(const std::string& name, const std::string& content) {
        const fs::path file = dir_ / name;
        // Lets a name such as parts/inner.rc be written without making its directory first.
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
        return file;
    }

    // Compiles `script` (a path under the scratch directory) into out.cpp with out.d as depfile.
    RunResult compile(const std::string& script, const std::vector<std::string>& extra = {}) {
        std::vector<std::string> args = {LARKO_RC_PATH};
        // Extra options go in ahead of the output options and the script, which stays the last
        // argument.
        args.insert(args.end(), extra.begin(), extra.end());
        args.insert(args.end(), {"-o", output().string(), "--depfile", depfile().string(), (dir_ / script).string()});
        return run(args, dir_ / "stderr.txt");
    }

    fs::path output() const { return dir_ / "out.cpp"; }
    fs::path depfile() const { return dir_ / "out.d"; }

    fs::path dir_;
};

const std::string kDialogHead = "1 DIALOG 0, 0, 10, 10\nBEGIN\n";

// One faulty script with the line, counted from 1, that the message must name; reason need only
// occur somewhere in the message.
struct ErrorCase {
    const char* what;
    std::string script;
    int line;
    const char* reason;
};

const ErrorCase kErrorCases[] = {
    {"unknown keyword", "\nMENUITEM 1\n", 2, "unknown keyword 'MENUITEM'"},
    {"unknown resource type", "1 MENU\n", 1, "unknown resource type 'MENU'"},
    {"unknown style name", "1 DIALOG 0,0,1,1\nSTYLE WS_POPUP | WS_NOPE\nBEGIN\nEND\n", 2,
     "unknown style name 'WS_NOPE'"},
    {"unknown control style", kDialogHead + "LTEXT \"a\", 1, 0, 0, 1, 1, SS_LEFT | XS_ODD\nEND\n", 3,
     "unknown style name 'XS_ODD'"},
    {"unknown control statement", kDialogHead + "  BUTTONX \"a\", 1, 0, 0, 1, 1\nEND\n", 3,
     "unknown control statement 'BUTTONX'"},
    {"unknown dialog statement", "1 DIALOG 0,0,1,1\nMENU 5\nBEGIN\nEND\n", 2, "unknown keyword 'MENU'"},
    {"missing include", "\n#include \"nowhere.rc\"\n", 2, "cannot find file 'nowhere.rc'"},
    {"missing bitmap", "5 BITMAP \"nowhere.bmp\"\n", 1, "cannot find file 'nowhere.bmp'"},
    {"missing icon", "\n\n5 ICON \"nowhere.ico\"\n", 3, "cannot find file 'nowhere.ico'"},
    {"bitmap of another kind", "5 BITMAP \"fake.bmp\"\n", 1, "not a .bmp file"},
    {"icon of another kind", "5 ICON \"good.bmp\"\n", 1, "not an .ico file"},
    {"unterminated string", "STRINGTABLE\nBEGIN\n 1, \"abc\n END\n", 3, "unterminated string"},
    {"unterminated string at end of file", "STRINGTABLE\nBEGIN\n 1, \"abc", 3, "unterminated string"},
    {"unterminated comment", "/* one\ntwo\n", 1, "unterminated comment"},
    {"unknown escape", "STRINGTABLE\nBEGIN\n 1, \"a\\qb\"\nEND\n", 3, "unknown escape '\\q'"},
    {"duplicate string id", "STRINGTABLE\nBEGIN\n1 \"a\"\n1 \"b\"\nEND\n", 4, "duplicate string id 1"},
    {"duplicate string id across tables", "STRINGTABLE { 7 \"a\" }\nSTRINGTABLE { 7 \"b\" }\n", 2,
     "duplicate string id 7"},
    {"duplicate dialog id", "3 DIALOG 0,0,1,1 { }\n\n3 DIALOG 0,0,1,1 { }\n", 3, "duplicate dialog id 3"},
    {"duplicate bitmap id", "3 BITMAP \"good.bmp\"\n3 BITMAP \"good.bmp\"\n", 2, "duplicate bitmap id 3"},
    {"bad decimal number", "STRINGTABLE\nBEGIN\n 12ab \"x\"\nEND\n", 3, "bad number '12ab'"},
    {"bad hex number", "STRINGTABLE\nBEGIN\n 0x \"x\"\nEND\n", 3, "bad number '0x'"},
    {"number beyond 32 bits", "1 DIALOG 0,0,1,1\nSTYLE 0x100000000\n{ }\n", 2, "bad number"},
    {"string id out of range", "STRINGTABLE\nBEGIN\n 70000 \"x\"\nEND\n", 3, "string id 70000 out of range"},
    {"coordinate out of range", kDialogHead + "LTEXT \"a\", 1, 40000, 0, 1, 1\nEND\n", 3,
     "coordinate 40000 out of range"},
    {"missing END of string table", "STRINGTABLE\nBEGIN\n1 \"a\"\n", 4, "missing END"},
    {"missing END of dialog", kDialogHead + "LTEXT \"a\", 1, 0, 0, 1, 1\n", 4, "missing END"},
    {"missing comma", kDialogHead + "LTEXT \"a\" 1, 0, 0, 1, 1\nEND\n", 3, "expected ','"},
    {"text control without text", kDialogHead + "PUSHBUTTON 1, 0, 0, 1, 1\nEND\n", 3, "expected control text"},
    {"stray character", "STRINGTABLE { 1 \"a\" }\n@\n", 2, "unexpected character '@'"},
    {"unknown directive", "#if 1\n", 1, "unknown directive '#if'"},
    {"define that is no number", "#define NAME \"text\"\n", 1, "expected a number"},
    {"undefined name as an id", "#define A 1\nSTRINGTABLE { A \"x\" B \"y\" }\n", 2, "unknown name 'B'"},
};

TEST_F(ResourceCompiler, ErrorsStopWithFileLineAndReason) {
    // Lacks the BM signature a bitmap starts with, while good.bmp has it. The latter also serves
    // as the icon of another kind.
    write("fake.bmp", "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX");
    write("good.bmp", "BM" + std::string(60, '\0'));
    for (const ErrorCase& c : kErrorCases) {
        SCOPED_TRACE(c.what);
        // Output left from an earlier case would spoil the check below that a failed run writes
        // none.
        fs::remove(output());
        const fs::path script = write("script.rc", c.script);
        const RunResult result = compile("script.rc");
        EXPECT_EQ(result.status, 1);
        const std::string prefix = script.string() + ":" + std::to_string(c.line) + ": error: ";
        // rfind with position 0 can match only at the start, so this demands that the message
        // begin with file and line.
        EXPECT_EQ(result.errors.rfind(prefix, 0), 0u) << result.errors;
        EXPECT_NE(result.errors.find(c.reason), std::string::npos) << result.errors;
        EXPECT_FALSE(fs::exists(output()));
    }
}

TEST_F(ResourceCompiler, ErrorInIncludedScriptNamesThatFile) {
    write("main.rc", "STRINGTABLE { 1 \"a\" }\n#include \"parts/inner.rc\"\n");
    const fs::path inner = write("parts/inner.rc", "// inner\n\n1 BOGUS\n");
    const RunResult result = compile("main.rc");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.errors.rfind(inner.string() + ":3: error: unknown resource type 'BOGUS'", 0), 0u) << result.errors;
}

TEST_F(ResourceCompiler, IncludeLooksBesideTheIncludingFileFirstThenInIncludeDirs) {
    write("main.rc", "#include \"parts/first.rc\"\n#include \"elsewhere.rc\"\n");
    write("parts/first.rc", "#include \"second.rc\"\n");
    write("parts/second.rc", "STRINGTABLE { 2 \"beside the including file\" }\n");
    // If the search took this file, its unknown keyword would stop the second compile below, which
    // has to succeed.
    write("second.rc", "BROKEN\n");  // beside the main script: must not be taken
    write("flagdir/elsewhere.rc", "STRINGTABLE { 3 \"from -I\" }\n");

    // Shows that the -I directory makes the difference: the same script fails without it and
    // compiles with it.
    EXPECT_EQ(compile("main.rc").status, 1);  // elsewhere.rc is found only through -I
    const RunResult result = compile("main.rc", {"-I", (dir_ / "flagdir").string()});
    EXPECT_EQ(result.status, 0) << result.errors;
    EXPECT_TRUE(result.errors.empty());
}

TEST_F(ResourceCompiler, UnchangedOutputIsNotRewritten) {
    write("main.rc", "STRINGTABLE { 1 \"a\" }\n");
    ASSERT_EQ(compile("main.rc").status, 0);
    // Dated an hour back, so a rewrite would change the time visibly even where the file system
    // keeps coarse times.
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    fs::last_write_time(output(), old);

    ASSERT_EQ(compile("main.rc").status, 0);
    EXPECT_EQ(fs::last_write_time(output()), old);

    const std::string before = readFile(output());
    // The opposite case: changed input has to replace the file, which a compiler that never
    // touched existing output would fail.
    write("main.rc", "STRINGTABLE { 1 \"b\" }\n");
    ASSERT_EQ(compile("main.rc").status, 0);
    EXPECT_NE(fs::last_write_time(output()), old);
    EXPECT_NE(readFile(output()), before);
}

TEST_F(ResourceCompiler, DepfileNamesEveryScriptAndEmbeddedFile) {
    write("main.rc", "#include \"parts/art.rc\"\n");
    // The bitmap is named relative to parts, and the depfile must still give its path under the
    // scratch directory.
    write("parts/art.rc", "4 BITMAP \"pic.bmp\"\n");
    write("parts/pic.bmp", "BM" + std::string(60, '\0'));
    ASSERT_EQ(compile("main.rc").status, 0);
    const std::string deps = readFile(depfile());
    // The depfile has the form of a make rule, with the output as the target before the colon.
    EXPECT_EQ(deps.rfind(output().string() + ":", 0), 0u) << deps;
    for (const char* name : {"main.rc", "parts/art.rc", "parts/pic.bmp"})
        EXPECT_NE(deps.find((dir_ / name).string()), std::string::npos) << name << " missing in\n" << deps;
}

TEST_F(ResourceCompiler, BadCommandLineIsAnError) {
    // No arguments at all, an option without its value, and an unknown option. With no script
    // position to report, the message starts with the tool's name.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {LARKO_RC_PATH}, {LARKO_RC_PATH, "-o"}, {LARKO_RC_PATH, "--bogus", "-o", "x.cpp", "a.rc"}}) {
        const RunResult result = run(args, dir_ / "stderr.txt");
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.errors.rfind("larko_rc: error: ", 0), 0u) << result.errors;
    }
}

// The emitted source must build cleanly wherever it is linked, whatever bytes its strings hold.
TEST_F(ResourceCompiler, EmittedSourceCompilesWithoutWarnings) {
    // Builds \001 to \377 as escapes in the script. Zero is left out, and three digits each keep
    // an escape from running into the next one.
    std::string everyByte;
    for (int c = 1; c < 256; ++c) {
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\%03o", c);
        everyByte += escaped;
    }
    // String 998 puts the digit 9 right after a three-digit octal escape, a place where a careless
    // re-escaping could join the two.
    write("main.rc", "#include \"" LARKO_RC_TEST_DIR "/resource_test.rc\"\nSTRINGTABLE { 999 \"" + everyByte +
                         "\" 998 \"9\\0619\" }\n");
    ASSERT_EQ(compile("main.rc", {"-I", LARKO_RC_TEST_DIR "/data"}).status, 0);
    // -Werror turns a warning into a failing exit status, and -fsyntax-only checks the source
    // without producing an object file.
    const RunResult result = run({LARKO_CXX, "-std=c++20", "-Wall", "-Wextra", "-Werror", "-fsyntax-only", "-I",
                                  LARKO_PROJECT_DIR, output().string()},
                                 dir_ / "cxx_stderr.txt");
    EXPECT_EQ(result.status, 0) << result.errors;
}

}  // namespace
