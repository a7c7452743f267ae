// larko_rc: compiles a resource script into the C++ source of the module's resource table.
//   larko_rc [-I dir]... -o out.cpp [--depfile out.d] script.rc
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/rc/diagnostics.h"
#include "tools/rc/emitter.h"
#include "tools/rc/output_files.h"
#include "tools/rc/parser.h"
#include "tools/rc/preprocessor.h"
#include "tools/rc/source_files.h"

namespace {

// Turns the command line into options and runs one compilation from them. main chains the stages
// by reference: the parser pulls tokens from the preprocessor, and both read through one shared
// SourceFiles, whose inputs feed the depfile once parsing is done. A CompileError from the command
// line or a later stage reaches the one handler, which prints it and makes the exit code 1.
struct Options {
    std::vector<std::filesystem::path> includeDirs;
    std::filesystem::path output;
    std::filesystem::path depfile;
    std::filesystem::path script;
};

Options parseCommandLine(int argc, char** argv) {
    Options options;
    // Takes i by reference so that the loop steps over the value: for "-o out.cpp" at i = 1 it
    // returns argv[2] and leaves i at 2.
    auto value = [&](int& i, const std::string& flag) -> std::string {
        if (i + 1 >= argc) throw rc::CompileError({}, flag + " needs a value");
        return argv[++i];
    };
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-I")
            options.includeDirs.emplace_back(value(i, arg));
        else if (arg.size() > 2 && arg.compare(0, 2, "-I") == 0)
            options.includeDirs.emplace_back(arg.substr(2));
        else if (arg == "-o")
            options.output = value(i, arg);
        else if (arg == "--depfile")
            options.depfile = value(i, arg);
        else if (!arg.empty() && arg[0] == '-')
            throw rc::CompileError({}, "unknown option '" + arg + "'");
        else if (!options.script.empty())
            throw rc::CompileError({}, "more than one script given");
        else
            options.script = arg;
    }
    // Checked after the loop because the options and the script may come in any order.
    if (options.script.empty() || options.output.empty())
        throw rc::CompileError({}, "usage: larko_rc [-I dir]... -o out.cpp [--depfile out.d] script.rc");
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const Options options = parseCommandLine(argc, argv);
        rc::SourceFiles files(options.includeDirs);
        rc::Preprocessor preprocessor(files, options.script);
        rc::Parser parser(preprocessor, files);
        const rc::Script script = parser.parse();
        // The whole text is built before the output is touched, so an error in the script leaves
        // the earlier output in place.
        rc::writeIfChanged(options.output, rc::emitCpp(script, options.script.filename().string()));
        if (!options.depfile.empty()) rc::writeDepfile(options.depfile, options.output, files.inputs());
        return 0;
    } catch (const rc::CompileError& e) {
        std::fprintf(stderr, "%s\n", e.formatted().c_str());
        return 1;
    }
}
