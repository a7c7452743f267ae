// Writes a compiled script as the C++ source that defines win16::ModuleResources().
#pragma once

#include <string>

#include "tools/rc/script.h"

namespace rc {

// One self-contained source: constexpr tables sorted by id (the runtime binary-searches them), strings as
// literals in which every byte survives, BITMAP and ICON files as byte arrays. `scriptName` goes into the
// header comment only.
std::string emitCpp(const Script& script, const std::string& scriptName);

}  // namespace rc
