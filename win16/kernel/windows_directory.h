// Where the platform's "Windows directory" is, for the private-profile functions and GetWindowsDirectory. Each
// OS has its own form (windows_directory_posix.cpp, windows_directory_win32.cpp); paths are UTF-8 on both.
#pragma once

#include <string>
#include <string_view>

namespace win16 {

// $LARKO_WINDIR, else on POSIX systems $XDG_CONFIG_HOME/larko (when absolute), else ~/.config/larko from $HOME
// or the password database; on Windows %APPDATA%\Larko (the roaming application data folder). Read anew on
// each call, so a test may point it elsewhere. Empty when none can be found. The directory need not exist.
std::string WindowsDirectoryPath();

// Whether `name` is a plain file name that stays inside a directory: not empty, not "." or "..", without a
// directory separator ('/'; on Windows also '\' and the ':' of a drive or a stream).
bool NamesFileInDirectory(std::string_view name);

// Creates the directory and its missing parents (on POSIX systems mode 0700, as for a user's configuration
// directory). True when it exists as a directory afterwards.
bool MakeDirectories(const std::string& path);

}  // namespace win16
