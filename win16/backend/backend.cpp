// The process's one backend.
#include "win16/backend/backend.h"

#include <cstdio>
#include <cstdlib>

namespace win16::backend {

namespace {
// Shares one plain pointer across the process; Current() aborts until SetCurrent() has filled it.
Backend* g_current = nullptr;
}

Backend& Current() {
    if (!g_current) {
        std::fputs("larko: no display backend was opened\n", stderr);
        std::abort();
    }
    return *g_current;
}

// The former backend is not deleted; null makes HasCurrent() false again.
void SetCurrent(Backend* backend) { g_current = backend; }

bool HasCurrent() { return g_current != nullptr; }

}  // namespace win16::backend
