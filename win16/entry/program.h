// What the platform's program entry needs from the program it starts: the module's definition, the
// description of its command line and WinMain. The program (the saver, the frame-only program, a test
// program) defines all three.
#pragma once

#include "win16/types.h"

namespace win16 {

// The module-definition facts: the name that the single-instance rule and the module's title use, the
// description under which the platform lists the program, and the program's version, which --version gives
// first, as a packager and a user look for it.
struct ModuleDefinition {
    const char* name;
    const char* description;
    const char* version;
};
const ModuleDefinition& ProgramModule();

// The program's own command line, which --help shows before the platform's options: the synopsis of its
// arguments ("[/s | SETTINGS ARGUMENTS]") and the lines that describe them, each ending in a newline.
struct ProgramUsage {
    const char* arguments;
    const char* description;
};
const ProgramUsage& ProgramCommandLine();

}  // namespace win16

// Called once by the platform's entry after the backend is open. hPrevInstance is non-zero when another
// instance of the module runs; lpCmdLine is the argument text without the platform's -- options, joined by
// single blanks. Its result is the process's exit code.
int WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow);
