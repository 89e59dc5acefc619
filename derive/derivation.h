#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "derive/random_generator.h"
#include "platform/platform.h"

namespace keyloom {

// The input whose absence ends a derivation with a message instead of a password.
enum class MissingInput { Name, TelephoneNumber };

// The message that tells the user what to fill in.
std::string_view MessageText(MissingInput missing);

struct Password {
    std::string text;

    friend bool operator==(const Password&, const Password&) = default;
};

using Derivation = std::variant<Password, MissingInput>;

// The password for a name and a telephone number, given as the raw texts of their boxes. The
// digits follow from the two texts alone; a total written with fewer than eight characters is
// filled up to eight with letters drawn from the generator, which is reseeded from the time of
// day first on every call, also when the call ends with a missing input.
Derivation DerivePassword(std::u16string_view name, std::u16string_view telephoneNumber,
                          Platform& platform, RandomGenerator& generator);

}  // namespace keyloom
