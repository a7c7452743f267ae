// The program's instance handle: one module per process, so one fixed non-null value.
#include "win16/user/user.h"

HINSTANCE win16::ProgramInstance() { return HINSTANCE(1); }
