// Opening the headless backend from the platform options.
#include "win16/entry/open_headless.h"

#include <cstdio>
#include <cstdlib>

namespace win16::entry {

// The headless backend (win16/backend/headless) has not landed yet: until it does, --headless says so.
std::unique_ptr<backend::Backend> OpenHeadless(const PlatformOptions&) {
    std::fputs("larko: this build has no headless backend\n", stderr);
    std::exit(kExitUsage);
}

}  // namespace win16::entry
