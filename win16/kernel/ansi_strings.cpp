// The string helpers: lstrcmp, lstrcmpi, lstrlen and AnsiUpper over the fixed ANSI table.
#include <cstring>

#include "win16/kernel/ansi_upper.h"
#include "win16/kernel/kernel.h"

namespace {

// A null pointer compares and measures as the empty string.
const unsigned char* bytesOf(LPCSTR s) { return reinterpret_cast<const unsigned char*>(s ? s : ""); }

int sign(int difference) { return (difference > 0) - (difference < 0); }

}  // namespace

int lstrcmpi(LPCSTR lpszString1, LPCSTR lpszString2) {
    const unsigned char* a = bytesOf(lpszString1);
    const unsigned char* b = bytesOf(lpszString2);
    for (;; ++a, ++b) {
        const int ua = win16::AnsiUpperChar(*a);
        const int ub = win16::AnsiUpperChar(*b);
        if (ua != ub || ua == 0) return sign(ua - ub);
    }
}

int lstrcmp(LPCSTR lpszString1, LPCSTR lpszString2) {
    return sign(std::strcmp(reinterpret_cast<const char*>(bytesOf(lpszString1)),
                            reinterpret_cast<const char*>(bytesOf(lpszString2))));
}

int lstrlen(LPCSTR lpszString) { return lpszString ? static_cast<int>(std::strlen(lpszString)) : 0; }

LPSTR AnsiUpper(LPSTR lpszString) {
    if (!lpszString) return lpszString;
    for (char* p = lpszString; *p; ++p) *p = static_cast<char>(win16::AnsiUpperChar(static_cast<unsigned char>(*p)));
    return lpszString;
}
