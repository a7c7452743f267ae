// Window-class lookup inside USER. Internal to USER.
#pragma once

#include <memory>

#include "win16/user/user_state.h"

namespace win16::user {

// The registered class of that name (ignoring letter case), or null.
std::shared_ptr<const WindowClass> FindClass(LPCSTR name);

}  // namespace win16::user
