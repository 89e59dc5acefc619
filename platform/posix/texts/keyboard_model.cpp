#include "platform/posix/texts/keyboard_model.h"

#include <algorithm>
#include <cctype>
#include <iterator>

#include "platform/posix/texts/shell_assignments.h"

namespace keyloom::posix {
namespace {

constexpr std::string_view kEnhancedModels[] = {"pc101", "pc102", "pc104", "pc104alt", "pc105"};

constexpr KeyboardKind kEnhanced{4, 12};
constexpr KeyboardKind kJapanese{7, 12};

std::optional<std::string> NonEmpty(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    return std::string(text);
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

void SkipBlanks(std::string_view& text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
}

// The next word of a configuration line: a quoted string without its quotes, or the run of
// characters up to a blank. None at a comment or the line's end.
struct Word {
    std::string_view text;
    bool quoted;
};

std::optional<Word> NextWord(std::string_view& line) {
    SkipBlanks(line);
    if (line.empty() || line.front() == '#') {
        return std::nullopt;
    }
    if (line.front() == '"') {
        const std::size_t close = line.find('"', 1);
        if (close == std::string_view::npos) {
            return std::nullopt;
        }
        const std::string_view word = line.substr(1, close - 1);
        line.remove_prefix(close + 1);
        return Word{word, true};
    }
    std::size_t end = 0;
    while (end < line.size() && !IsBlank(line[end]) && line[end] != '#') {
        ++end;
    }
    const std::string_view word = line.substr(0, end);
    line.remove_prefix(end);
    return Word{word, false};
}

// The X server compares keywords and option names without regard to case, underscores or
// blanks: "XkbModel", "xkb_model" and "XKBMODEL" are one option.
bool SameXorgName(std::string_view name, std::string_view expected) {
    std::string folded;
    for (const char c : name) {
        if (c != '_' && c != ' ') {
            folded += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    return folded == expected;
}

}  // namespace

std::optional<std::string> ModelFromShellConfig(std::string_view text) {
    const auto variables = ParseShellAssignments(text);
    const auto found = variables.find("XKBMODEL");
    return found != variables.end() ? NonEmpty(found->second) : std::nullopt;
}

std::optional<std::string> ModelFromXorgConfig(std::string_view text) {
    std::optional<std::string> model;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        const auto keyword = NextWord(line);
        if (!keyword || !SameXorgName(keyword->text, "option")) {
            continue;
        }
        // An option's name and value are strings, in quotes; the X server refuses a line
        // without them.
        const auto name = NextWord(line);
        if (!name || !name->quoted || !SameXorgName(name->text, "xkbmodel")) {
            continue;
        }
        if (const auto value = NextWord(line); value && value->quoted) {
            model = NonEmpty(value->text);
        }
    }
    return model;
}

KeyboardKind KeyboardOfModel(std::string_view model) {
    if (std::ranges::find(kEnhancedModels, model) != std::end(kEnhancedModels)) {
        return kEnhanced;
    }
    // xkeyboard-config names its Japanese models jp106 and so on.
    if (model.starts_with("jp")) {
        return kJapanese;
    }
    return {};
}

KeyboardKind ConfiguredKeyboard(const KeyboardFiles& files) {
    std::optional<std::string> model =
        files.keyboard ? ModelFromShellConfig(*files.keyboard) : std::nullopt;
    if (!model && files.xorg) {
        model = ModelFromXorgConfig(*files.xorg);
    }
    if (!model && files.vconsole) {
        model = ModelFromShellConfig(*files.vconsole);
    }
    return model ? KeyboardOfModel(*model) : KeyboardKind{};
}

}  // namespace keyloom::posix
