#pragma once

#include <string_view>

namespace keyloom::posix {

// A keyboard as the keyboard-type query names it: type 4 is the IBM enhanced (101/102-key)
// keyboard and its successors, type 7 the Japanese keyboard; 0 when unknown.
struct KeyboardKind {
    int type = 0;
    int functionKeys = 0;
};

// The keyboard of the XKB model that /etc/default/keyboard configures (its XKBMODEL).
KeyboardKind KeyboardFromConfig(std::string_view keyboardFileText);

}  // namespace keyloom::posix
