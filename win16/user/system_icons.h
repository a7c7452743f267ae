// The built-in system icons that LoadIcon gives for a null instance (IDI_EXCLAMATION, IDI_HAND,
// IDI_QUESTION, IDI_ASTERISK, IDI_APPLICATION), drawn here as 32x32 pixel art. Internal to win16/user.
#pragma once

#include <optional>

#include "win16/gdi/dib.h"
#include "win16/types.h"

namespace win16 {

// The icon's colour image and AND mask, as DecodeIco gives them; nullopt for an id that is no system icon.
std::optional<gdi::DecodedImage> SystemIconImage(UINT id);

}  // namespace win16
