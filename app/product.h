#pragma once

#include <cstdint>
#include <string_view>

#include "keyloom_version.h"
#include "toolkit/program_words.h"

namespace keyloom {

// The product's own texts, shared by the splash and About windows and the command line.
inline constexpr std::string_view kProductName = "Keyloom";
// The name the program is started by, which begins each of its lines on standard error.
inline constexpr std::string_view kCommandName = "keyloom";
inline constexpr std::string_view kVersion = KEYLOOM_VERSION_TEXT;
inline constexpr std::string_view kTitleFirstPart = "Key";
inline constexpr std::string_view kTitleSecondPart = "loom";
inline constexpr std::string_view kAuthorLine = "by the Keyloom team";
inline constexpr std::string_view kCreditLine = "thanks to our testers";
inline constexpr std::string_view kCopyrightLine = "Copyright \u00A9 2026";
inline constexpr std::string_view kSupportAddress = "support@keyloom.example";

// What the window toolkit says in the program's name.
inline constexpr toolkit::ProgramWords kProgramWords = {
    .title = kProductName,
    .commandName = kCommandName,
    .cannotOpenWindow = "cannot open a window and has to close",
    .unexpectedError = "has met an error and has to close",
};

// The colours of the windows, as &H00BBGGRR&.
inline constexpr std::uint32_t kLightGrey = 0x00E0E0E0;
inline constexpr std::uint32_t kLightYellow = 0x00C0FFFF;
inline constexpr std::uint32_t kBlue = 0x00FF0000;

}  // namespace keyloom
