// The headless backend as the platform options describe it (--screen, --scale, --cursor, --clock). Called by
// main.cpp.
#pragma once

#include <memory>

#include "win16/backend/backend.h"
#include "win16/entry/options.h"

namespace win16::entry {

std::unique_ptr<backend::Backend> OpenHeadless(const PlatformOptions& options);

}  // namespace win16::entry
