// Where the platform's "Windows directory" is, for the private-profile functions and GetWindowsDirectory.
#pragma once

#include <string>

namespace win16 {

// $LARKO_WINDIR, else $XDG_CONFIG_HOME/larko (when absolute), else ~/.config/larko from $HOME or the password
// database. Read anew on each call, so a test may point it elsewhere. Empty when none can be found. The
// directory need not exist.
std::string WindowsDirectoryPath();

// Creates the directory and its missing parents (mode 0700, as for a user's configuration directory).
// True when it exists as a directory afterwards.
bool MakeDirectories(const std::string& path);

}  // namespace win16
