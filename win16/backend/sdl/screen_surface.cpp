// Whether SDL's window surface is fresh zero pages.
#include "win16/backend/sdl/screen_surface.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace win16::backend {

// Looks up the mapping that begins exactly at the address in the process's own memory map, then
// asks the kernel about its pages; any failure answers false.
bool FreshSharedMemory(const void* pixels, std::size_t bytes) {
    const auto start = reinterpret_cast<std::uintptr_t>(pixels);
    FILE* maps = std::fopen("/proc/self/maps", "r");
    if (!maps) return false;
    bool shared = false;
    char line[512];
    while (std::fgets(line, sizeof line, maps)) {
        unsigned long from = 0, to = 0;
        char perms[5] = {};
        int pathAt = 0;
        // %n does not count in the result, so three is a full match; pathAt stays 0 if matching
        // stops earlier.
        if (std::sscanf(line, "%lx-%lx %4s %*s %*s %*s %n", &from, &to, perms, &pathAt) < 3) continue;
        if (from != start) continue;
        shared = to - from >= bytes && perms[3] == 's' && pathAt > 0 && std::strncmp(line + pathAt, "/SYSV", 5) == 0;
        break;
    }
    std::fclose(maps);
    if (!shared) return false;
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    // One byte per page, rounded up: 4097 bytes in 4096-byte pages take 2.
    std::vector<unsigned char> resident((bytes + page - 1) / page);
    if (mincore(const_cast<void*>(pixels), bytes, resident.data()) != 0) return false;
    // mincore defines only the lowest bit of each byte.
    return std::none_of(resident.begin(), resident.end(), [](unsigned char r) { return r & 1; });
}

}  // namespace win16::backend
