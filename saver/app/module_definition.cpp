// The module's name and the description under which the platform lists it as a screen saver.
#include "win16/entry/program.h"

const win16::ModuleDefinition& win16::ProgramModule() {
    static constexpr ModuleDefinition kModule{"THELARKO", "SCRNSAVE:Larko 1.0"};
    return kModule;
}
