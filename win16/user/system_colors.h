// The system colours' brushes, for USER's drawing and its WM_CTLCOLOR answers. Internal to win16/user.
#pragma once

#include "win16/types.h"

namespace win16::user {

// A solid brush of GetSysColor(index), made on first use and shared: callers never delete it. The null brush
// for an index that names no colour.
HBRUSH SysColorBrush(int index);

}  // namespace win16::user
