// The whole-number scale at which a backend shows the screen on a high-density display: the platform option
// (--scale) when given, else the desktop's own (GDK_SCALE, else what the display says: the X resource Xft.dpi,
// the Wayland outputs' scale), else 1. Chosen once by the display connection.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "win16/backend/backend.h"

namespace win16::backend {

// GDK_SCALE as a scale: a whole number from 1 to 8; anything else is not taken (nullopt).
std::optional<int> ScaleFromGdkScale(const char* value);
// Xft.dpi as a scale: the whole multiples of 96 dpi in it (192 gives 2, 288 gives 3, 144 gives 1), at most 8;
// nullopt for no positive number.
std::optional<int> ScaleFromDpi(const char* value);

// The first of: `option`, `gdkScale` (the environment's GDK_SCALE, or null), what `xftDpi` reads (asked only
// when the others say nothing), 1.
int ChooseScale(std::optional<int> option, const char* gdkScale,
                const std::function<std::optional<std::string>()>& xftDpi);
// The same where the display says its scale as a whole number (`display`, nullopt when it says none; at most
// kMaxScale is taken).
int ChooseScale(std::optional<int> option, const char* gdkScale, std::optional<int> display);

}  // namespace win16::backend
