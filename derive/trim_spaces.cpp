#include "derive/trim_spaces.h"

namespace keyloom {
namespace {

constexpr char16_t kSpace = u' ';

}  // namespace

std::u16string_view TrimSpaces(std::u16string_view text) {
    const std::size_t first = text.find_first_not_of(kSpace);
    if (first == std::u16string_view::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of(kSpace);
    return text.substr(first, last - first + 1);
}

}  // namespace keyloom
