#include "platform/posix/texts/cp1252.h"

#include <algorithm>
#include <iterator>

namespace keyloom::posix {
namespace {

struct Mapping {
    char32_t character;
    int code;
};

// Where code page 1252 puts printable characters in place of the C1 controls.
constexpr Mapping kC1Replacements[] = {
    {U'\u20AC', 0x80}, {U'\u201A', 0x82}, {U'\u0192', 0x83}, {U'\u201E', 0x84}, {U'\u2026', 0x85},
    {U'\u2020', 0x86}, {U'\u2021', 0x87}, {U'\u02C6', 0x88}, {U'\u2030', 0x89}, {U'\u0160', 0x8A},
    {U'\u2039', 0x8B}, {U'\u0152', 0x8C}, {U'\u017D', 0x8E}, {U'\u2018', 0x91}, {U'\u2019', 0x92},
    {U'\u201C', 0x93}, {U'\u201D', 0x94}, {U'\u2022', 0x95}, {U'\u2013', 0x96}, {U'\u2014', 0x97},
    {U'\u02DC', 0x98}, {U'\u2122', 0x99}, {U'\u0161', 0x9A}, {U'\u203A', 0x9B}, {U'\u0153', 0x9C},
    {U'\u017E', 0x9E}, {U'\u0178', 0x9F},
};

// The bytes that code page 1252 leaves undefined; Windows converts them to and from the C1
// controls of the same number.
constexpr char32_t kUndefinedBytes[] = {0x81, 0x8D, 0x8F, 0x90, 0x9D};

constexpr int kQuestionMark = 63;

}  // namespace

int Cp1252Code(char32_t character) {
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF)) {
        return static_cast<int>(character);
    }
    if (std::ranges::find(kUndefinedBytes, character) != std::end(kUndefinedBytes)) {
        return static_cast<int>(character);
    }
    const auto found = std::ranges::find(kC1Replacements, character, &Mapping::character);
    return found == std::end(kC1Replacements) ? kQuestionMark : found->code;
}

}  // namespace keyloom::posix
