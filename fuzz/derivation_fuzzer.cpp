// The password derivation on any two texts, typed into the main window's two boxes as UTF-16
// (lone surrogates, NULs, spaces and all) and derived by pressing OK, as a user does. The window
// shows a message, or a password: at least eight characters, the decimal total with an optional
// "-" and then only letters "a" to "z". Its digits are checked against a computation of the total
// made here with the compiler's 128-bit integers, independently of the program's wide integers.
//
// Input: one byte of flags (bits 0-1 the code page: 0 code page 1252, 1 and 3 hashed codes of any
// int value, 2 the fake platform's default; bit 2 a generator of arbitrary floats instead of the
// standard one; bits 3-7 the shift of the hashed codes), four bytes of the time of day's float,
// four bytes of seed, a 16-bit count of the name's code units, the name's units and the
// telephone number's units, all little-endian.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/main_window.h"
#include "app/window_classes.h"
#include "derive/derivation.h"
#include "derive/random_generator.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/native_decimal.h"
#include "platform/posix/texts/cp1252.h"
#include "tests/support/fake_platform.h"
#include "text/conversions.h"
#include "toolkit/application.h"
#include "toolkit/headless/headless_backend.h"

namespace {

using Int128 = __int128;
using UInt128 = unsigned __int128;

enum class CodePage { Windows1252, Hashed, FakeDefault };

std::uint32_t Mix(std::uint32_t value) {
    value ^= value >> 16;
    value *= 0x7FEB352Du;
    value ^= value >> 15;
    value *= 0x846CA68Bu;
    value ^= value >> 16;
    return value;
}

// Draws of any bit pattern: NaN, infinities, negative numbers, 1 and more, as a generator that
// breaks its contract would give them.
class ArbitraryGenerator final : public keyloom::RandomGenerator {
  public:
    explicit ArbitraryGenerator(std::uint32_t seed) : seed_(seed) {}
    void Reseed(float seed) override { state_ = std::bit_cast<std::uint32_t>(seed) ^ seed_; }
    float Next() override {
        state_ = Mix(state_ + 0x9E3779B9u);
        return std::bit_cast<float>(state_);
    }

  private:
    std::uint32_t seed_;
    std::uint32_t state_ = 0;
};

// The characters of a text as UTF-16 defines them: a high surrogate followed by a low one is
// one character, any other unit is a character of its own value.
std::vector<char32_t> Characters(std::u16string_view text) {
    std::vector<char32_t> characters;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t unit = text[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            characters.push_back(0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else {
            characters.push_back(unit);
        }
    }
    return characters;
}

std::u16string_view WithoutOuterSpaces(std::u16string_view text) {
    while (!text.empty() && text.front() == u' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == u' ') {
        text.remove_suffix(1);
    }
    return text;
}

struct Codes {
    std::map<char32_t, int> table;  // what the platform answers, for every character it is asked
    CodePage page = CodePage::FakeDefault;

    // The code as the derivation must count it: one outside the 16-bit range is "?".
    Int128 Counted(char32_t character) const {
        int code = 0;
        if (const auto found = table.find(character); found != table.end()) {
            code = found->second;
        } else {
            code = character < 256 ? static_cast<int>(character) : 63;
        }
        return code < -32768 || code > 32767 ? 63 : code;
    }
};

struct Sum {
    Int128 total = 0;
    std::uint64_t characters = 0;
};

Sum SumOf(std::u16string_view text, const Codes& codes) {
    Sum sum;
    for (const char32_t character : Characters(text)) {
        sum.total += codes.Counted(character);
        ++sum.characters;
    }
    return sum;
}

std::u16string Units(const std::uint8_t* bytes, std::size_t count) {
    std::u16string units;
    for (std::size_t i = 0; i + 1 < count; i += 2) {
        units.push_back(static_cast<char16_t>(bytes[i] | bytes[i + 1] << 8));
    }
    return units;
}

std::uint32_t Word(const std::uint8_t* bytes) {
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t kHeader = 11;
    if (size < kHeader) {
        return -1;
    }
    const std::uint8_t flags = data[0];
    const float seconds = std::bit_cast<float>(Word(data + 1));
    const std::uint32_t seed = Word(data + 5);
    const std::size_t nameBytes =
        std::min<std::size_t>(2 * (data[9] | data[10] << 8), size - kHeader);
    const std::u16string name = Units(data + kHeader, nameBytes);
    const std::u16string number = Units(data + kHeader + nameBytes, size - kHeader - nameBytes);

    Codes codes;
    switch (flags & 3) {
        case 0:
            codes.page = CodePage::Windows1252;
            break;
        case 2:
            codes.page = CodePage::FakeDefault;
            break;
        default:
            codes.page = CodePage::Hashed;
            break;
    }
    const int shift = flags >> 3;
    keyloom::testing::FakePlatform platform;
    platform.secondsSinceMidnight = seconds;
    for (const std::u16string* text : {&name, &number}) {
        for (const char32_t character : Characters(*text)) {
            if (codes.page == CodePage::Windows1252) {
                codes.table[character] = keyloom::posix::Cp1252Code(character);
            } else if (codes.page == CodePage::Hashed) {
                codes.table[character] = static_cast<std::int32_t>(Mix(seed ^ character)) >> shift;
            }
        }
    }
    platform.ansiCodes = codes.table;

    keyloom::StandardRandomGenerator standard;
    ArbitraryGenerator arbitrary(seed);
    keyloom::RandomGenerator& generator =
        (flags & 4) != 0 ? static_cast<keyloom::RandomGenerator&>(arbitrary) : standard;

    keyloom::toolkit::HeadlessBackend backend;
    keyloom::toolkit::Application application(backend);
    keyloom::ProvideWindows(application, platform, generator);
    application.Show<keyloom::frmKeyloom>();
    backend.Type("frmKeyloom", "txtInput1", name);
    backend.Type("frmKeyloom", "txtInput2", number);
    KEYLOOM_FUZZ_CHECK(backend.TextOf("frmKeyloom", "txtInput1") == name);

    const std::u16string labelBefore = backend.TextOf("frmKeyloom", "lblResult");
    backend.Click("frmKeyloom", "cmdOK");

    const std::u16string_view trimmedName = WithoutOuterSpaces(name);
    const std::u16string_view trimmedNumber = WithoutOuterSpaces(number);
    if (trimmedName.empty() || trimmedNumber.empty()) {
        const auto missing = trimmedName.empty() ? keyloom::MissingInput::Name
                                                 : keyloom::MissingInput::TelephoneNumber;
        KEYLOOM_FUZZ_CHECK(backend.messages.size() == 1);
        KEYLOOM_FUZZ_CHECK(backend.messages[0] ==
                           keyloom::text::Utf16(keyloom::MessageText(missing)));
        KEYLOOM_FUZZ_CHECK(backend.TextOf("frmKeyloom", "lblResult") == labelBefore);
        return 0;
    }
    KEYLOOM_FUZZ_CHECK(backend.messages.empty());

    const Sum nameSum = SumOf(trimmedName, codes);
    const Sum numberSum = SumOf(trimmedNumber, codes);
    const UInt128 nameMagnitude =
        nameSum.total < 0 ? UInt128(0) - UInt128(nameSum.total) : UInt128(nameSum.total);
    const UInt128 quotient = nameMagnitude * nameMagnitude / nameSum.characters;
    const std::string digits = SignedDecimal(Int128(quotient) + numberSum.total);

    const std::u16string shown = backend.TextOf("frmKeyloom", "lblResult");
    const std::string password = keyloom::text::Utf8(shown);
    KEYLOOM_FUZZ_CHECK(password.size() == shown.size());  // ASCII only
    KEYLOOM_FUZZ_CHECK(password.size() == std::max<std::size_t>(8, digits.size()));
    KEYLOOM_FUZZ_CHECK(password.compare(0, digits.size(), digits) == 0);
    for (std::size_t i = digits.size(); i < password.size(); ++i) {
        KEYLOOM_FUZZ_CHECK(password[i] >= 'a' && password[i] <= 'z');
    }

    // The generator is reseeded from the time of day on every press, so the same time gives the
    // same letters.
    backend.Click("frmKeyloom", "cmdOK");
    KEYLOOM_FUZZ_CHECK(backend.TextOf("frmKeyloom", "lblResult") == shown);
    return 0;
}
