// Procedure instances: a fixed table of instance slots, each with its own entry point that calls the bound
// procedure, as the original's instance thunks did.
//
// NOTES: the original bound the data segment of the instance; here the program has one instance, so a slot
// only records the procedure and keeps the count of instances honest.
#include <array>
#include <cstddef>
#include <utility>

#include "win16/kernel/kernel.h"

namespace {

constexpr std::size_t kInstanceSlots = 32;

struct Slot {
    DLGPROC proc = nullptr;
};

std::array<Slot, kInstanceSlots> slots;

// A freed slot's entry point answers FALSE ("not handled") rather than calling into nothing.
template <std::size_t Index>
BOOL slotEntry(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const DLGPROC proc = slots[Index].proc;
    return proc ? proc(hWnd, message, wParam, lParam) : FALSE;
}

template <std::size_t... Index>
constexpr std::array<DLGPROC, sizeof...(Index)> makeEntries(std::index_sequence<Index...>) {
    return {&slotEntry<Index>...};
}

constexpr std::array<DLGPROC, kInstanceSlots> entries = makeEntries(std::make_index_sequence<kInstanceSlots>{});

}  // namespace

DLGPROC MakeProcInstance(DLGPROC lpProc, HINSTANCE) {
    if (!lpProc) return nullptr;
    for (std::size_t i = 0; i < kInstanceSlots; ++i) {
        if (!slots[i].proc) {
            slots[i].proc = lpProc;
            return entries[i];
        }
    }
    return nullptr;
}

void FreeProcInstance(DLGPROC lpProc) {
    for (std::size_t i = 0; i < kInstanceSlots; ++i)
        if (entries[i] == lpProc) slots[i].proc = nullptr;
}
