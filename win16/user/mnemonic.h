// The mnemonic of a label: the letter after a single '&' ("&&" stands for '&' itself), which Alt with that
// letter reaches. Internal to USER: the dialog manager and the pop-up menus look labels up by it.
#pragma once

#include <string_view>

namespace win16::user {

// The letter upper-cased as AnsiUpper does, or 0 when the label has none.
char MnemonicOf(std::string_view label);

}  // namespace win16::user
