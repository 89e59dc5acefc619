#include "res/icons.h"

namespace keyloom::res {
namespace {

// A desktop computer, the thing the System Information window describes. The small image is drawn
// on its own grid so that it stays sharp, and each image keeps one row to a line so that it reads
// as drawn.
// clang-format off
constexpr std::string_view kLarge[] = {
    ".....0000000000000000000000.....",
    ".....0FFFFFFFFFFFFFFFFFFF70.....",
    ".....0F77777777777777777780.....",
    ".....0F78888888888888888780.....",
    ".....0F7800000000000000F780.....",
    ".....0F7804444444444444F780.....",
    ".....0F7804FFFFFF444444F780.....",
    ".....0F7804444444444444F780.....",
    ".....0F7804EEEEEEEEEE44F780.....",
    ".....0F7804444444444444F780.....",
    ".....0F7804EEEEEEEE4444F780.....",
    ".....0F7804444444444444F780.....",
    ".....0F7804EEEEEEEEE444F780.....",
    ".....0F7804444444444444F780.....",
    ".....0F78FFFFFFFFFFFFFFF780.....",
    ".....0F77777777777777777780.....",
    ".....0788888888888888888880.....",
    ".....0000000000000000000000.....",
    "............08888880............",
    ".000000000000000000000000000000.",
    ".0FFFFFFFFFFFFFFFFFFFFFFFFFFF70.",
    ".0F7777777777777000000000000780.",
    ".0F7AA77777777777FFFFFFFFFFF780.",
    ".0F7777777777777777777777777780.",
    ".078888888888888888888888888880.",
    ".000000000000000000000000000000.",
    "....000000000000000000000000....",
    "...07878787878787878787878770...",
    "..0777777777777777777777777770..",
    ".0778787878FFFFFFFFFF7878787870.",
    "08888888888888888888888888888880",
    "00000000000000000000000000000000",
};

constexpr std::string_view kSmall[] = {
    "..000000000000..",
    "..0FFFFFFFFF70..",
    "..0F4444444480..",
    "..0F4EEEE44480..",
    "..0F4444444480..",
    "..0F4EEEEEE480..",
    "..0F4444444480..",
    "..078888888880..",
    "0000000000000000",
    "0FFFFFFFFFFFFF70",
    "0F7A777700000080",
    "0788888888888880",
    "0000000000000000",
    ".07878787878780.",
    "0787878787878780",
    "0000000000000000",
};
// clang-format on

constexpr IconImage kImages[] = {{32, kLarge}, {16, kSmall}};
}  // namespace

constexpr Icon kSystemInfoIcon{kImages};

}  // namespace keyloom::res
