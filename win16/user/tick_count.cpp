// GetTickCount: the backend's clock, milliseconds since the system started, wrapping at 32 bits.
#include "win16/backend/backend.h"
#include "win16/user/user.h"

DWORD GetTickCount() { return win16::backend::Current().Now(); }
