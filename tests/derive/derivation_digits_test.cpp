#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "derive/derivation.h"
#include "tests/derive/derivation_printers.h"
#include "tests/derive/scripted_generator.h"
#include "tests/support/fake_platform.h"

namespace keyloom {
namespace {

using testing::FakePlatform;
using testing::ScriptedGenerator;

struct Case {
    std::u16string name;
    std::u16string number;
    std::map<char32_t, int> codes;  // on top of the fake's: code point below 256, else 63
    std::string password;
};

// Every letter is drawn as "a", so the expected texts also show how many letters fill them up.
void ExpectPasswords(const std::vector<Case>& cases) {
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        FakePlatform platform;
        platform.ansiCodes = c.codes;
        ScriptedGenerator generator(std::vector<float>(8, 0.0f));
        EXPECT_EQ(DerivePassword(c.name, c.number, platform, generator),
                  Derivation(Password{c.password}))
            << "case " << i;
    }
}

// "Anna" sums to 65 + 110 + 110 + 97 = 382, and 382^2 / 4 = 36481. "555-1234" sums to
// 3 * 53 + 45 + 49 + 50 + 51 + 52 = 406.
TEST(DerivationDigits, FollowFromTheCodeSumsAndTheNameLength) {
    ExpectPasswords({
        {u"Anna", u"555-1234", {}, "36887aaa"},
        {u"  Anna  ", u"   555-1234 ", {}, "36887aaa"},
        // The tab stays and counts 9: 391^2 / 5 = 30576, remainder 1 dropped.
        {u"\tAnna", u"555-1234", {}, "30982aaa"},
        {u"Anna", u" 555-1234\t", {}, "36896aaa"},
        // The inner space counts 32: 414^2 / 5 = 34279, remainder 1 dropped.
        {u"An na", u"555-1234", {}, "34685aaa"},
        // "a" is 97 where "A" is 65: 414^2 / 4 = 42849.
        {u"anna", u"555-1234", {}, "43255aaa"},
        {u"nnAa", u"555-1234", {}, "36887aaa"},
        {u"Anna", u"4321-555", {}, "36887aaa"},
        // The number is not validated: "call me" sums to 654.
        {u"Anna", u"call me", {}, "37135aaa"},
        // A one-character name contributes the square of its code: 65^2 = 4225.
        {u"A", u"555-1234", {}, "4631aaaa"},
        {u"\t", u"1", {}, "130aaaaa"},
    });
}

TEST(DerivationDigits, TotalsWithFewerThanEightCharactersAreFilledWithLetters) {
    ExpectPasswords({
        {u"n", u"t", {{U'n', 2}, {U't', 1}}, "5aaaaaaa"},
        {u"n", u"t", {{U'n', 0}, {U't', -5}}, "-5aaaaaa"},
        {u"n", u"t", {{U'n', 3162}, {U't', 1755}}, "9999999a"},
        // 3162^2 + 1756 = 10^7, the first total that takes no letters.
        {u"n", u"t", {{U'n', 3162}, {U't', 1756}}, "10000000"},
        {u"n", u"t", {{U'n', -32768}, {U't', 32767}}, "1073774591"},
    });
}

// Double-byte code pages give negative codes. The minus sign counts toward the eight.
TEST(DerivationDigits, NegativeTotalsKeepTheirSign) {
    ExpectPasswords({
        {u"a", u"\u4E00", {{U'\u4E00', -30000}}, "-20591aa"},
        // A number that cancels the name's part exactly: zero, which has no sign.
        {u"n", u"t", {{U'n', 10}, {U't', -100}}, "0aaaaaaa"},
        {u"\u4E00", u"1", {{U'\u4E00', -30000}}, "900000049"},
        {u"n", u"tttt", {{U'n', 0}, {U't', -30864}}, "-123456a"},
        {u"n", std::u16string(31, u't'), {{U'n', 0}, {U't', -32768}}, "-1015808"},
    });
}

// A name of n characters that all have code c sums to n * c, so the quotient is
// (n * c)^2 / n = n * c^2 exactly. With n = 2^20 the sum is far past +-46340, and its square,
// about 1.2 * 10^21, is past 2^64 too.
TEST(DerivationDigits, NamesPastTheThirtyTwoBitLimitAreExact) {
    const std::u16string longName(std::size_t{1} << 20, u'\u4E00');
    ExpectPasswords({
        // 2^20 * 32767^2 = 1048576 * 1073676289 = 1125831188414464, plus 406.
        {longName, u"555-1234", {{U'\u4E00', 32767}}, "1125831188414870"},
        // 2^20 * (-32768)^2 = 2^50 = 1125899906842624, plus 406.
        {longName, u"555-1234", {{U'\u4E00', -32768}}, "1125899906843030"},
        // 6 * 32767 + 65 = 196667; 196667^2 = 38677908889 = 7 * 5525415555 + 4.
        {u"\u4E00\u4E00\u4E00\u4E00\u4E00\u4E00A", u"555-1234", {{U'\u4E00', 32767}}, "5525415961"},
        // A negative number sum comes off the wide quotient exactly:
        // 2^50 - (2^20 - 1) * 32768 = 1125899906842624 - 34359705600.
        {longName, longName.substr(1), {{U'\u4E00', -32768}}, "1125865547137024"},
    });
}

// A character outside the 16-bit range is one character, passed to the platform whole; so is a
// surrogate without its partner.
TEST(DerivationDigits, CharactersAreCodePoints) {
    ExpectPasswords({
        // (97 + 1000)^2 / 2 = 601704, remainder 1 dropped.
        {u"a\U0001F600", u"555-1234", {{0x1F600, 1000}}, "602110aa"},
        {u"\U0001F600\U0001F600", u"555-1234", {{0x1F600, 1000}}, "2000406a"},
        {u"A", u"\U0001F600", {{0x1F600, 1000}}, "5225aaaa"},
        {std::u16string{0xD800}, u"555-1234", {{0xD800, 500}}, "250406aa"},
        {std::u16string{u'A', 0xDC00}, u"1", {{0xDC00, 35}}, "5049aaaa"},
    });
}

// A code outside -32768..32767 belongs to no code page; it counts like an unrepresentable
// character, 63, and cannot push the sums past their exact range.
TEST(DerivationDigits, CodesOutsideTheCodePageRangeCountAsQuestionMarks) {
    ExpectPasswords({
        {u"n", u"1", {{U'n', 32768}}, "4018aaaa"},
        {u"n", u"1", {{U'n', -32769}}, "4018aaaa"},
        {u"A", u"t", {{U't', 2147483647}}, "4288aaaa"},
    });
}

}  // namespace
}  // namespace keyloom
