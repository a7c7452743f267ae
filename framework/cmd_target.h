// CCmdTarget: the base of every class with a message map (windows, dialogs, the application).
#pragma once

#include "framework/runtime_class.h"
#include "win16/types.h"

class CCmdTarget;

// One message-map entry. nCode and nID narrow WM_COMMAND entries to one control and notification; other
// messages carry 0 in both. pfnHandler cracks wParam and lParam into the handler's own argument list,
// calls it and turns its result into the message's result (see message_map.h).
struct AFX_MSGMAP_ENTRY {
    UINT nMessage;
    UINT nCode;
    UINT nID;
    LRESULT (*pfnHandler)(CCmdTarget* pTarget, WPARAM wParam, LPARAM lParam);
};

// A class's map: its own entries (ended by an entry without handler) and its base class's map.
struct AFX_MSGMAP {
    const AFX_MSGMAP* pBaseMap;
    const AFX_MSGMAP_ENTRY* (*pfnGetEntries)();
};

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    // The first entry for the message in this object's map chain, most derived class first; null if none.
    const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT nMessage, WPARAM wParam, LPARAM lParam) const;

protected:
    static const AFX_MSGMAP messageMap;  // empty, no base
    virtual const AFX_MSGMAP* GetMessageMap() const;
};
