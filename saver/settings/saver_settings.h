// The saver's own settings in "control.ini", section "ScreenSaver.Larko": read when needed, never cached.
// The file, section and "PWProtected" names come from the application object's string table.
#pragma once

#include "win16/types.h"

struct SaverSettings {
    SHORT delay = 0;  // milliseconds between two animation steps ("MiliSecond")
    SHORT distance = 0;  // the pursuer's step in pixels ("Distance")
    SHORT pwProtected = 0;  // password protection on (1) or off (0) ("PWProtected")
};

inline constexpr SHORT kDefaultDelay = 90;
inline constexpr SHORT kDefaultDistance = 9;
inline constexpr SHORT kDefaultPWProtected = 0;

// Three independent reads, each value stored as read (unclamped), or its default when missing.
void ReadSaverSettings(SHORT& delay, SHORT& distance, SHORT& pwProtected);

// Three writes, in this order: the delay text, the distance text (each as the settings dialog shows it),
// and the flag as signed decimal. All three are attempted; FALSE when any could not be written, so that the
// dialog can tell the user instead of closing as if the settings were kept.
BOOL WriteSaverSettings(LPCSTR delayText, LPCSTR distanceText, SHORT pwProtected);
