// The module's name, the description under which the platform lists it as a screen saver, its version (the
// project's, which the manual page and the package carry), and its command line as --help describes it (the
// rule itself is CFxApp::IsSaverCommandLine).
#include "win16/entry/program.h"

const win16::ModuleDefinition& win16::ProgramModule() {
    static constexpr ModuleDefinition kModule{"THELARKO", "SCRNSAVE:Larko 1.0", "1.0"};
    return kModule;
}

const win16::ProgramUsage& win16::ProgramCommandLine() {
    static constexpr ProgramUsage kUsage{"[/s | SETTINGS ARGUMENTS]",
                                         "  /s (or -s, s)          run the screen saver\n"
                                         "  anything else          open the settings\n"};
    return kUsage;
}
