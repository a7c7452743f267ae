// Icons, the USER objects behind HICON: a colour image and its AND mask. Internal to win16/user.
#pragma once

#include <cstdint>
#include <span>

#include "win16/types.h"

namespace win16 {

// An icon of its own from the bytes of an .ico file; null when the bytes are no icon. DestroyIcon frees it.
HICON CreateIconFromIco(std::span<const std::uint8_t> icoFile);

}  // namespace win16
