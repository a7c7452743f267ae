// Framework exceptions: run-time classes, release and the throw helpers.
#include "framework/exceptions.h"

// Throws shared static exception objects, built with auto-delete off so that Delete leaves them in
// place for the next throw.
IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CMemoryException, CException)
IMPLEMENT_DYNAMIC(CResourceException, CException)

void CException::Delete() {
    // Callers must not touch the object afterwards.
    if (m_bAutoDelete) delete this;
}

void AfxThrowMemoryException() {
    static CMemoryException memoryException(FALSE);
    throw &memoryException;
}

void AfxThrowResourceException() {
    static CResourceException resourceException(FALSE);
    throw &resourceException;
}
