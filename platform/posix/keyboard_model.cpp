#include "platform/posix/keyboard_model.h"

#include <algorithm>
#include <iterator>

#include "platform/posix/shell_assignments.h"

namespace keyloom::posix {
namespace {

constexpr std::string_view kEnhancedModels[] = {"pc101", "pc102", "pc104", "pc104alt", "pc105"};

constexpr KeyboardKind kEnhanced{4, 12};
constexpr KeyboardKind kJapanese{7, 12};

}  // namespace

KeyboardKind KeyboardFromConfig(std::string_view keyboardFileText) {
    const auto variables = ParseShellAssignments(keyboardFileText);
    const auto found = variables.find("XKBMODEL");
    if (found == variables.end()) {
        return {};
    }
    const std::string_view model = found->second;
    if (std::ranges::find(kEnhancedModels, model) != std::end(kEnhancedModels)) {
        return kEnhanced;
    }
    // xkeyboard-config names its Japanese models jp106 and so on.
    if (model.starts_with("jp")) {
        return kJapanese;
    }
    return {};
}

}  // namespace keyloom::posix
