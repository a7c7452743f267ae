// The handle maps. They are never destroyed, so that a window object destroyed during static destruction
// can still take itself out of them.
#include "framework/handle_map.h"

#include <memory>
#include <unordered_map>

#include "framework/wnd.h"

namespace {

// A temporary object is only a handle wrapper: it is detached before deletion, so that its destructor
// leaves the window alone.
struct DetachAndDelete {
    void operator()(CWnd* pWnd) const {
        pWnd->m_hWnd = HWND();
        delete pWnd;
    }
};
using TemporaryPtr = std::unique_ptr<CWnd, DetachAndDelete>;

std::unordered_map<WORD, CWnd*>& Permanent() {
    static auto* map = new std::unordered_map<WORD, CWnd*>();
    return *map;
}

std::unordered_map<WORD, TemporaryPtr>& Temporary() {
    static auto* map = new std::unordered_map<WORD, TemporaryPtr>();
    return *map;
}

}  // namespace

namespace afx {

CWnd* LookupPermanent(HWND hWnd) {
    const auto it = Permanent().find(hWnd.value);
    return it != Permanent().end() ? it->second : nullptr;
}

void SetPermanent(HWND hWnd, CWnd* pWnd) { Permanent()[hWnd.value] = pWnd; }

void RemovePermanent(HWND hWnd) { Permanent().erase(hWnd.value); }

CWnd* TemporaryFor(HWND hWnd) {
    TemporaryPtr& slot = Temporary()[hWnd.value];
    if (!slot) {
        slot.reset(new CWnd);
        slot->m_hWnd = hWnd;
    }
    return slot.get();
}

void DeleteTemporary(HWND hWnd) { Temporary().erase(hWnd.value); }

void DeleteTemporaries() { Temporary().clear(); }

int TemporaryCount() { return static_cast<int>(Temporary().size()); }

}  // namespace afx
