// The single-instance rule on Windows: a named mutex per module in the session's own namespace, held by the
// running instance until it exits.
#include "win16/kernel/instance_lock.h"

#include <windows.h>

#include <map>
#include <string>

namespace {

// Mutexes this process holds, by module name; their handles stay open until the process ends.
std::map<std::string, HANDLE>& heldMutexes() {
    static std::map<std::string, HANDLE> mutexes;
    return mutexes;
}

}  // namespace

bool win16::AnotherInstanceRuns(const char* moduleName, const InstanceDisplays&) {
    if (!moduleName) return false;
    const std::string name(moduleName);
    // A backslash would name another namespace than the session's.
    if (name.empty() || name.find_first_of("/\\") != std::string::npos) return false;
    if (heldMutexes().contains(name)) return false;
    const HANDLE mutex = CreateMutexA(nullptr, FALSE, ("Local\\Larko." + name).c_str());
    // Without the mutex the rule cannot be kept; running twice beats not running at all.
    if (!mutex) return GetLastError() == ERROR_ACCESS_DENIED;
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(mutex);
        return true;
    }
    heldMutexes().emplace(name, mutex);
    return false;
}
