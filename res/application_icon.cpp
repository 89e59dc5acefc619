#include "res/icons.h"

namespace keyloom::res {
namespace {

// A gold key woven through a loom's threads, because the program weaves a name and a telephone
// number into a password. The small image is drawn on its own grid so that it stays sharp, and
// each image keeps one row to a line so that it reads as drawn.
// clang-format off
constexpr std::string_view kLarge[] = {
    "................................",
    "................................",
    "..............C4..C4..C4........",
    "..............C4..C4..C4........",
    "..............C4..C4..C4........",
    "...........999C4999999C4999.....",
    "...........111C4111111C4111.....",
    "..............C4..C4..C4........",
    "..............C4..C4..C4........",
    "....00000.....C4..C4..C4........",
    "..00FFFBB00...C4..C4..C4........",
    ".0FFBBBBBBB0..C4..C4..C4........",
    ".0FBB000BB33000000C40000000000..",
    "0FBB0...0BB3FFFFF3C4FFFFFFFFF0..",
    "0FB0.....0B3BBBBB3C4BBBBBBBBB0..",
    "0FB0.....0B3BBBBB3C4BBBBBBBBB0..",
    "0BB0.....033333333C43333333330..",
    "0BB30...0333000000C40BBBBBBB30..",
    ".0B330003330..C4..C40BBBBBBB30..",
    ".03333333330..C4..C40BBBBBBB30..",
    "..003333300...C4..C40B30000B30..",
    "....00000.....C4..C40B30..0B30..",
    "..............C4..C40B30..0000..",
    "..............C4..C40000........",
    "...........999C4999999C4999.....",
    "...........111C4111111C4111.....",
    "..............C4..C4..C4........",
    "..............C4..C4..C4........",
    "..............C4..C4..C4........",
    "..............C4..C4..C4........",
    "................................",
    "................................",
};

constexpr std::string_view kSmall[] = {
    "................",
    "........C.C.C...",
    ".......9C999C9..",
    "........C.C.C...",
    "..0000..C.C.C...",
    ".0FFBB0.C.C.C...",
    "0FB00BB000C00000",
    "0F0..0BBB3CBBBB0",
    "0B0..03333C33330",
    "0BB0033000C0BB30",
    ".0B3330.C.C0BB30",
    "..0000..C.C03030",
    "........C.C03000",
    "........C.C000..",
    ".......9C999C9..",
    "........C.C.C...",
};
// clang-format on

constexpr IconImage kImages[] = {{32, kLarge}, {16, kSmall}};
}  // namespace

constexpr Icon kApplicationIcon{kImages};

}  // namespace keyloom::res
