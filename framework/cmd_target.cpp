// CCmdTarget: the message-map walk from the most derived class to the root.
#include "framework/cmd_target.h"

#include "win16/user/user.h"

// Finds the handler entry for a message by searching the object's own map, obtained through the
// virtual GetMessageMap, and then each base map until pBaseMap is null.
IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

namespace {
const AFX_MSGMAP_ENTRY* NoEntries() {
    static constexpr AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, nullptr}};
    return entries;
}
}  // namespace

const AFX_MSGMAP CCmdTarget::messageMap = {nullptr, &NoEntries};

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return &CCmdTarget::messageMap; }

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT nMessage, WPARAM wParam, LPARAM lParam) const {
    const bool isCommand = nMessage == WM_COMMAND;
    // For WM_COMMAND the high word of lParam is the notification code and wParam the control:
    // lParam 0x03000102 gives code 0x0300. Other messages match on 0.
    const UINT code = isCommand ? HIWORD(static_cast<DWORD>(lParam)) : 0;
    const UINT id = isCommand ? wParam : 0;
    for (const AFX_MSGMAP* map = GetMessageMap(); map != nullptr; map = map->pBaseMap) {
        for (const AFX_MSGMAP_ENTRY* e = map->pfnGetEntries(); e->pfnHandler != nullptr; ++e) {
            if (e->nMessage == nMessage && e->nCode == code && e->nID == id) return e;
        }
    }
    return nullptr;
}
