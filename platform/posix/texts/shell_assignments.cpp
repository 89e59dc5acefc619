/*
 * Reads shell-style assignments without running a shell: the text is cut into lines, a line must
 * open with a name directly followed by '=', and the word after it is unquoted in one scan from
 * left to right. Nothing is expanded, and whatever follows the word is ignored. A line that fails
 * a step leaves an earlier value of the same name in place.
 */
#include "platform/posix/texts/shell_assignments.h"

#include <algorithm>
#include <optional>

namespace keyloom::posix {
namespace {

bool IsNameStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool IsNameChar(char c) {
    return IsNameStart(c) || (c >= '0' && c <= '9');
}

bool EndsWord(char c) {
    return c == ' ' || c == '\t' || c == ';';
}

// The shell word that starts the text, with its quoting removed; empty when a quote is not
// closed on the line.
std::optional<std::string> ParseWord(std::string_view text) {
    std::string word;
    std::size_t i = 0;
    // Quoted and bare pieces join into one word, so a"b c"d gives ab cd; blanks and semicolons
    // inside quotes are consumed by the branches below and never reach this test.
    while (i < text.size() && !EndsWord(text[i])) {
        const char c = text[i++];
        if (c == '\'') {
            const auto close = text.find('\'', i);
            if (close == std::string_view::npos) {
                return std::nullopt;
            }
            word += text.substr(i, close - i);
            i = close + 1;
        } else if (c == '"') {
            while (i < text.size() && text[i] != '"') {
                if (text[i] == '\\' && i + 1 < text.size() &&
                    std::string_view("$`\"\\").find(text[i + 1]) != std::string_view::npos) {
                    // Only the backslash before one of these four characters is dropped; "\n"
                    // keeps both of its characters.
                    ++i;
                }
                word += text[i++];
            }
            if (i == text.size()) {
                return std::nullopt;
            }
            ++i;
        } else if (c == '\\') {
            if (i < text.size()) {
                word += text[i++];
            }
        } else {
            word += c;
        }
    }
    return word;
}

}  // namespace

ShellVariables ParseShellAssignments(std::string_view text) {
    ShellVariables variables;
    while (!text.empty()) {
        const auto newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);

        // EndsWord does not count a carriage return, so it would otherwise end up in an unquoted
        // value.
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
        if (line.empty() || !IsNameStart(line.front())) {
            continue;
        }
        std::size_t nameEnd = 1;
        while (nameEnd < line.size() && IsNameChar(line[nameEnd])) {
            ++nameEnd;
        }
        if (nameEnd == line.size() || line[nameEnd] != '=') {
            continue;
        }
        // NAME= with nothing after it is an empty word, not a failure, and is stored as an empty
        // value.
        if (auto value = ParseWord(line.substr(nameEnd + 1))) {
            variables.insert_or_assign(std::string(line.substr(0, nameEnd)), std::move(*value));
        }
    }
    return variables;
}

}  // namespace keyloom::posix
