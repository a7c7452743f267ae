// The mnemonic letter of a label.
#include "win16/user/mnemonic.h"

#include "win16/kernel/kernel.h"

namespace win16::user {

// Scans from the left and skips each "&&" as a pair, so "A&&B&c" gives 'C'; a lone '&' at the end
// gives 0.
char MnemonicOf(std::string_view label) {
    for (std::size_t i = 0; i + 1 < label.size(); ++i) {
        if (label[i] != '&') continue;
        if (label[i + 1] == '&') {
            ++i;
            continue;
        }
        char letter[2] = {label[i + 1], '\0'};
        AnsiUpper(letter);
        return letter[0];
    }
    return 0;
}

}  // namespace win16::user
