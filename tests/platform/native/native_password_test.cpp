#include <gtest/gtest.h>

#include <string>

#include "derive/derivation.h"
#include "platform/native_platform.h"

namespace keyloom {
namespace {

// Every letter that fills a short password up to eight characters is an "a".
class FirstLetters final : public RandomGenerator {
  public:
    void Reseed(float) override {}
    float Next() override { return 0.0f; }
};

// The same name and number give the same password on every system, since each gives the codes
// of the Western code page. The expected digits are worked out by hand from that code page: the
// square of the name's code sum divided by its number of characters, plus the number's code sum.
TEST(NativePassword, DigitsOfTheWesternCodePage) {
    struct Case {
        std::u16string name;
        std::u16string number;
        std::string password;
    };
    const Case cases[] = {
        // 90+111+235+32+77+252+108+108+101+114+32+128 = 1388; 1388² / 12 = 160545; + 397
        {u"Zo\u00eb M\u00fcller \u20ac", u"555-0100", "160942aa"},
        // 65+100+97+32+76+111+118+101+108+97+99+101 = 1105; 1105² / 12 = 101752; + 397
        {u"Ada Lovelace", u"555-0100", "102149aa"},
        // A character outside the code page counts as "?": 63+63+63 = 189; 189² / 3 = 11907;
        // then "+44 20" = 43+52+52+32+50+48 = 277
        {u"\u4e2d\u0100\U0001F600", u"+44 20", "12184aaa"},
    };
    const auto platform = NativePlatform();
    FirstLetters generator;
    for (const Case& c : cases) {
        const Derivation result = DerivePassword(c.name, c.number, *platform, generator);
        ASSERT_TRUE(std::holds_alternative<Password>(result)) << c.password;
        EXPECT_EQ(std::get<Password>(result).text, c.password);
    }
}

}  // namespace
}  // namespace keyloom
