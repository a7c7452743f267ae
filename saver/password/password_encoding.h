// The stored form of the screen-saver password: the typed password upper-cased and scrambled in place.
// The form is shared with the platform's other screen savers through "control.ini", so it is reproduced
// byte for byte. It is a scramble kept for compatibility, not protection: anyone can recompute it.
#pragma once

#include "win16/types.h"

// Upper-cases the zero-terminated password in place (AnsiUpper), then scrambles it (ScramblePassword).
// Called on what the user typed, never on a value read from the file.
void EncodePassword(char* password);

// Scrambles a zero-terminated string in place: one forward pass for one byte, a forward and a backward pass
// for more. The length is unchanged; the terminating zero is never read as a neighbour nor written.
void ScramblePassword(char* text);

// Replaces b with b XOR (v AND 0xFF) when the result is a storable byte; otherwise leaves it. 1 if replaced.
int ScrambleStep(BYTE& b, int v);

// The bytes a scramble step may produce: printable ASCII but '=', '[' and ']' (they would break the profile
// file's syntax), 0x91, 0x92 and 0xA0 to 0xFF.
bool IsStorablePasswordByte(BYTE c);
