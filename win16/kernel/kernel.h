// KERNEL: private-profile (INI) files, the module's file, string resources, string helpers, procedure
// instances, debug output.
// Callers are the framework and the saver; every function keeps the classic name, argument order and meaning.
#pragma once

#include <optional>

#include "win16/kernel/instance_lock.h"
#include "win16/types.h"

// Private-profile files. A file name without a directory lives in the Windows directory (see
// GetWindowsDirectory); a name with '/' (on Windows also '\' or ':'), "." or ".." or an empty name is
// refused (reads give the default, writes FALSE). Names match ignoring letter case; values read back exactly
// as written (quotes included). Files of any size and shape are read, up to the key looked for, in the memory
// of the names and the part of the value returned (a sparse file's holes are not read); writes refuse a file
// larger than 16 MiB and leave it as it is. The text rules are in win16/kernel/profile_file.h.
// Returns the key's leading optional '-' and decimal digits as a 16-bit value (wrapping like the original's
// 16-bit arithmetic: "40000" gives -25536), or nDefault when the file, section or key is missing or the value
// starts with no digit (the original gave 0 there; the default keeps a garbled delay from becoming 0). Only
// the value's first 1024 characters are read.
SHORT GetPrivateProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault, LPCSTR lpszFilename);
// Copies the value (or lpszDefault) into lpszReturnBuffer, cut to cbReturnBuffer - 1 characters and
// terminated; returns the number of characters copied.
int GetPrivateProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault, LPSTR lpszReturnBuffer,
                            int cbReturnBuffer, LPCSTR lpszFilename);
// Creates the directory, file, section and key as needed; every other byte of the file stays as it was. The
// file is replaced atomically, keeping its permission bits (and its owner and group where the process may; on
// Windows its attributes), and writers in several processes take turns: a write waits at most 2 s for another's
// turn, USER's windows repainting meanwhile (win16/kernel/busy_wait.h), and fails after that. A symbolic link stays a link: the
// file at the end of its chain is replaced, in its own directory (created if the link dangles); on Windows,
// where links are rare and need privileges to make, the link itself is replaced by the file. A file with
// several hard links is rewritten in place, so that every name sees the new text. FALSE when it cannot be
// done, and then the file is as it was: a read-only file, a file larger than 16 MiB, a link loop or another
// user's link, a value with a line break or blanks at its ends, a section name with ']', a key with '=' or
// starting with ';' or '['. Deleting (a null key or value) is not offered: FALSE.
BOOL WritePrivateProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszString, LPCSTR lpszFilename);
// The Windows directory: $LARKO_WINDIR, else $XDG_CONFIG_HOME/larko, else ~/.config/larko (on Windows
// %APPDATA%\Larko), in UTF-8. Returns the length copied (without terminator), or the size needed when the
// buffer is too small.
UINT GetWindowsDirectory(LPSTR lpszSysPath, UINT cbSysPath);

// The full path of the running program's file (the one module there is, whatever hInstance), cut to
// cbFileName - 1 characters and terminated; returns the number of characters copied, 0 when the OS does not
// say.
int GetModuleFileName(HINSTANCE hInstance, LPSTR lpszFilename, int cbFileName);

// String resources of the module: copies at most nBufferMax - 1 characters and a terminator; returns the
// number of characters copied, 0 (and an empty buffer) when the string is missing.
int LoadString(HINSTANCE hInstance, UINT idResource, LPSTR lpszBuffer, int nBufferMax);

// Compares ignoring letter case through the AnsiUpper table: <0, 0, >0.
int lstrcmpi(LPCSTR lpszString1, LPCSTR lpszString2);
int lstrcmp(LPCSTR lpszString1, LPCSTR lpszString2);
int lstrlen(LPCSTR lpszString);
// Upper-cases in place by one fixed Latin-1 based table (ASCII a-z and the Latin-1 lower-case letters);
// returns its argument.
LPSTR AnsiUpper(LPSTR lpszString);
// Formats into lpszOutput (at most 1024 bytes, as on the original platform): %d, %u, %x, %X, %s, %c, %%,
// with optional '-', '0', width and 'l'. Returns the number of characters stored, without terminator.
int wsprintf(LPSTR lpszOutput, LPCSTR lpszFormat, ...);

// Procedure instances: a callable form of a dialog procedure bound to an instance. Null on failure (the
// table of instances is full); FreeProcInstance releases it.
DLGPROC MakeProcInstance(DLGPROC lpProc, HINSTANCE hInstance);
void FreeProcInstance(DLGPROC lpProc);

// Debug output: a line to standard output when tracing is on (see win16::SetDebugOutputEnabled), else dropped.
void OutputDebugString(LPCSTR lpszOutputString);

namespace win16 {

// The two profile reads for a caller that must tell a file that could not be read from one that was read: a
// saver's password gate, for which a control.ini moved away or made unreadable while it runs is no "protection
// off". Both read as GetPrivateProfileInt and GetPrivateProfileString do, and give the default for a section
// or key that a readable file lacks; they fail (nullopt, false with the buffer untouched) when the file is
// missing, is not a regular file, cannot be opened or fails to read, or the name is refused.
std::optional<SHORT> ReadProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault, LPCSTR lpszFilename);
bool ReadProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault, LPSTR lpszReturnBuffer,
                       int cbReturnBuffer, LPCSTR lpszFilename);

void SetDebugOutputEnabled(bool enabled);
// Whether OutputDebugString writes anything, so that a caller can skip formatting lines that would be dropped.
bool DebugOutputEnabled();

}  // namespace win16
