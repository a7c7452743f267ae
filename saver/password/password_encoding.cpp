// The screen-saver password's stored form.
#include "saver/password/password_encoding.h"

#include <cstring>

#include "win16/kernel/kernel.h"

namespace {

constexpr int kAsterisk = 0x2A;

// One visit of a pass: the length step, then the position and neighbour steps, or the asterisk step at the
// position where the pass starts. The order matters, because a skipped step leaves a different byte for the
// next one.
void ScrambleAt(char* text, int length, int i, int neighbour, bool firstOfPass) {
    BYTE b = static_cast<BYTE>(text[i]);
    ScrambleStep(b, length);
    if (firstOfPass) {
        ScrambleStep(b, kAsterisk);
    } else {
        ScrambleStep(b, i);
        ScrambleStep(b, static_cast<BYTE>(text[neighbour]));
    }
    text[i] = static_cast<char>(b);
}

}  // namespace

bool IsStorablePasswordByte(BYTE c) {
    if (c >= 0x21 && c <= 0x7E) return c != 0x3D && c != 0x5B && c != 0x5D;
    return c == 0x91 || c == 0x92 || c >= 0xA0;
}

int ScrambleStep(BYTE& b, int v) {
    const BYTE c = static_cast<BYTE>(b ^ (v & 0xFF));
    if (!IsStorablePasswordByte(c)) return 0;
    b = c;
    return 1;
}

void ScramblePassword(char* text) {
    const int n = static_cast<int>(std::strlen(text));
    if (n == 0) return;
    for (int i = 0; i < n; ++i) ScrambleAt(text, n, i, i - 1, i == 0);
    if (n == 1) return;
    for (int i = n - 1; i >= 0; --i) ScrambleAt(text, n, i, i + 1, i == n - 1);
}

void EncodePassword(char* password) {
    AnsiUpper(password);
    ScramblePassword(password);
}
