// Pointer tokens: a pointer passed in a 32-bit LPARAM is a ticket into a ring of the last 4096 pointers.
#include <array>

#include "win16/user/user.h"

namespace {

constexpr LPARAM RingSize = 4096;
std::array<const void*, RingSize> ring{};
LPARAM lastToken = 0;

}  // namespace

LPARAM win16::PointerToLParam(const void* p) {
    if (p == nullptr) return 0;
    lastToken = lastToken == 0x7FFFFFFF ? 1 : lastToken + 1;
    ring[static_cast<std::size_t>(lastToken % RingSize)] = p;
    return lastToken;
}

void* win16::LParamToPointer(LPARAM lParam) {
    if (lParam <= 0 || lParam > lastToken || lastToken - lParam >= RingSize) return nullptr;
    return const_cast<void*>(ring[static_cast<std::size_t>(lParam % RingSize)]);
}
