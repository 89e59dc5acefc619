#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace keyloom::posix {

// A keyboard as the keyboard-type query names it: type 4 is the IBM enhanced (101/102-key)
// keyboard and its successors, type 7 the Japanese keyboard; 0 when unknown.
struct KeyboardKind {
    int type = 0;
    int functionKeys = 0;
};

// The XKB model that a file of shell assignments names in its XKBMODEL, as Debian's
// /etc/default/keyboard and systemd-localed's /etc/vconsole.conf are written. Empty when it
// names none.
std::optional<std::string> ModelFromShellConfig(std::string_view text);

// The XKB model of an X server's configuration file: its last `Option "XkbModel"`, as
// systemd-localed writes /etc/X11/xorg.conf.d/00-keyboard.conf. Empty when it names none.
std::optional<std::string> ModelFromXorgConfig(std::string_view text);

// The keyboard an XKB model stands for.
KeyboardKind KeyboardOfModel(std::string_view model);

// The texts of the files that may configure the keyboard, each empty when it cannot be read.
struct KeyboardFiles {
    std::optional<std::string> keyboard = std::nullopt;  // /etc/default/keyboard
    std::optional<std::string> xorg = std::nullopt;      // /etc/X11/xorg.conf.d/00-keyboard.conf
    std::optional<std::string> vconsole = std::nullopt;  // /etc/vconsole.conf
};

// The keyboard of the model that the first of the files naming one names, in the order of
// KeyboardFiles: Debian's own file, then the X server's, then the console's.
KeyboardKind ConfiguredKeyboard(const KeyboardFiles& files);

}  // namespace keyloom::posix
