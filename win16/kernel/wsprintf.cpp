// wsprintf: the classic formatter for the few conversions the programs use.
//
// Conversions: %d %u %x %X %s %c %%, each with optional '-' (left-align), '0' (pad with zeros), a width
// and 'l'. Without 'l' a number is the 16-bit int of the original platform (arguments arrive promoted to
// int; %u of -1 gives 65535); with 'l' it is a 32-bit LONG. Output stops at 1023 characters plus the
// terminator, the original's 1024-byte limit.
// NOTES: no precision, no '+', ' ' or '#' flags; an unknown conversion is copied as it stands; a null %s
// prints "(null)".
#include <cstdarg>
#include <cstdint>
#include <string_view>

#include "win16/kernel/kernel.h"

namespace {

constexpr int kOutputLimit = 1024;

class Output {
public:
    explicit Output(char* buffer) : buffer_(buffer) {}
    void put(char c) {
        if (count_ < kOutputLimit - 1) buffer_[count_++] = c;
    }
    void put(std::string_view s) {
        for (const char c : s) put(c);
    }
    void padded(std::string_view sign, std::string_view body, int width, bool left, bool zeros) {
        int pad = width - static_cast<int>(sign.size() + body.size());
        if (left) {
            put(sign);
            put(body);
            for (; pad > 0; --pad) put(' ');
        } else if (zeros) {
            put(sign);
            for (; pad > 0; --pad) put('0');
            put(body);
        } else {
            for (; pad > 0; --pad) put(' ');
            put(sign);
            put(body);
        }
    }
    int finish() {
        buffer_[count_] = '\0';
        return count_;
    }

private:
    char* buffer_;
    int count_ = 0;
};

std::string_view digitsOf(std::uint32_t value, unsigned base, bool upper, char (&scratch)[16]) {
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    char* end = scratch + sizeof scratch;
    char* p = end;
    do {
        *--p = digits[value % base];
        value /= base;
    } while (value != 0);
    return std::string_view(p, static_cast<std::size_t>(end - p));
}

}  // namespace

int wsprintf(LPSTR lpszOutput, LPCSTR lpszFormat, ...) {
    if (!lpszOutput) return 0;
    Output out(lpszOutput);
    if (!lpszFormat) return out.finish();
    va_list args;
    va_start(args, lpszFormat);
    for (const char* f = lpszFormat; *f; ++f) {
        if (*f != '%') {
            out.put(*f);
            continue;
        }
        const char* start = f++;
        bool left = false;
        bool zeros = false;
        for (;; ++f) {
            if (*f == '-')
                left = true;
            else if (*f == '0')
                zeros = true;
            else
                break;
        }
        int width = 0;
        for (; *f >= '0' && *f <= '9'; ++f) width = width < 10000 ? width * 10 + (*f - '0') : width;
        const bool isLong = *f == 'l';
        if (isLong) ++f;
        char scratch[16];
        switch (*f) {
        case 'd': {
            const std::int32_t v = isLong ? va_arg(args, std::int32_t) : static_cast<std::int16_t>(va_arg(args, int));
            const std::uint32_t magnitude = v < 0 ? 0u - static_cast<std::uint32_t>(v) : static_cast<std::uint32_t>(v);
            out.padded(v < 0 ? "-" : "", digitsOf(magnitude, 10, false, scratch), width, left, zeros);
            break;
        }
        case 'u':
        case 'x':
        case 'X': {
            const std::uint32_t v =
                isLong ? va_arg(args, std::uint32_t) : static_cast<std::uint16_t>(va_arg(args, int));
            out.padded("", digitsOf(v, *f == 'u' ? 10 : 16, *f == 'X', scratch), width, left, zeros);
            break;
        }
        case 's': {
            const char* s = va_arg(args, const char*);
            out.padded("", s ? s : "(null)", width, left, false);
            break;
        }
        case 'c': {
            const char c = static_cast<char>(va_arg(args, int));
            out.padded("", std::string_view(&c, 1), width, left, false);
            break;
        }
        case '%':
            out.put('%');
            break;
        default:
            // Copied as it stands, up to and including the unknown character.
            for (const char* p = start; p <= f && *p; ++p) out.put(*p);
            if (!*f) --f;
            break;
        }
    }
    va_end(args);
    return out.finish();
}
