// The handle maps: window handle to framework object, permanent and temporary. Internal to the framework;
// CWnd::FromHandle, Attach, Detach and DeleteTempMap are their public face.
#pragma once

#include "win16/types.h"

class CWnd;

namespace afx {

CWnd* LookupPermanent(HWND hWnd);
void SetPermanent(HWND hWnd, CWnd* pWnd);
void RemovePermanent(HWND hWnd);

// The temporary object for a window without framework object, made on first request.
CWnd* TemporaryFor(HWND hWnd);
// Drops the temporary object of one window (when the window gets a permanent object), or of all.
void DeleteTemporary(HWND hWnd);
void DeleteTemporaries();
int TemporaryCount();

}  // namespace afx
