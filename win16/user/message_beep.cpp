// MessageBeep. The backends have no sound output, so the beep is dropped; callers never depend on it.
#include "win16/user/user.h"

void MessageBeep(UINT) {}
