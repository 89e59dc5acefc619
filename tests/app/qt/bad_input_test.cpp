#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "app/main_window.h"
#include "program_windows.h"
#include "qt_test_support.h"

namespace keyloom {
namespace {

using toolkit::qt::Find;

QString ToQString(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// What a user puts into a box by pasting: the text on the clipboard, the box's whole text
// selected, and Ctrl+V, which the box handles as its paste.
void Paste(QLineEdit& box, std::u16string_view text) {
    QApplication::clipboard()->setText(ToQString(text));
    QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
}

// Clicks OK, and closes the message box that the click puts up, if it does; the message's text,
// empty when there was none.
QString ClickOK() {
    QString message;
    const auto watch = toolkit::qt::WhenModal([&message](QWidget& modal) {
        auto* box = qobject_cast<QMessageBox*>(&modal);
        if (box == nullptr || box->buttons().size() != 1) {
            message = "(not the message box)";
            modal.close();
            return;
        }
        message = box->text();
        QTest::mouseClick(box->buttons().front(), Qt::LeftButton);
    });
    QTest::mouseClick(Find<QPushButton>("frmKeyloom", "cmdOK"), Qt::LeftButton);
    return message;
}

// A password of the documented form: the total's digits, then lower-case letters up to eight
// characters.
void ExpectPassword(const QString& password, std::string_view digits) {
    const QString head = QString::fromLatin1(digits.data(), static_cast<qsizetype>(digits.size()));
    EXPECT_TRUE(password.startsWith(head)) << password.left(40).toStdString();
    EXPECT_EQ(password.size(), std::max<qsizetype>(8, head.size()));
    for (const QChar letter : password.mid(head.size())) {
        EXPECT_TRUE(letter >= u'a' && letter <= u'z') << password.toStdString();
    }
}

struct BadInput {
    const char* what;
    std::u16string name;
    std::u16string number;
    std::string digits;  // of the password; empty when the click ends with a message
    QString message = {};
};

constexpr std::u16string_view kNumber = u"555-0100";  // its codes add up to 397

// The password's digits: the name's code sum squared, divided by its length in characters, plus
// the number's code sum. Every character counts with its code in code page 1252 (the fake
// platform counts these characters as that code page does): controls and NUL with their own
// value, a character the code page lacks (a surrogate pair being one character) as "?", 63.
std::vector<BadInput> BadInputs() {
    using namespace std::string_view_literals;
    return {
        {"a name of one million characters", std::u16string(1'000'000, u'x'),
         std::u16string(kNumber), "14400000397"},
        {"a name of one million blanks", std::u16string(1'000'000, u' '), std::u16string(kNumber),
         "", "Please enter your name"},
        {"control characters in the name", u"Ada\tLove\x01\x1blace\x07", std::u16string(kNumber),
         "83576"},
        {"line breaks in the name", u"Ada\r\nLovelace\n", std::u16string(kNumber), "87771"},
        {"a NUL in the name", std::u16string(u"Ada\0Lovelace"sv), std::u16string(kNumber), "96341"},
        {"a name that is one NUL", std::u16string(u"\0"sv), std::u16string(kNumber), "397"},
        {"letters outside code page 1252", u"\u0141ukasz \u017B\u00F3\u0142\u0107",
         std::u16string(kNumber), "107417"},
        {"ideographs", u"\u4E2D\u6587\u540D\u5B57", std::u16string(kNumber), "16273"},
        {"right-to-left text between right-to-left marks", u"\u200F\u0645\u062D\u0645\u062F\u200F",
         std::u16string(kNumber), "24211"},
        {"right-to-left and left-to-right text", u"\u05D3\u05D5\u05D3 Levi",
         std::u16string(kNumber), "48602"},
        {"an emoji", u"Ada \U0001F600", std::u16string(kNumber), "25886"},
        {"an emoji of three joined", u"\U0001F469\u200D\U0001F4BB", std::u16string(kNumber),
         "12304"},
        {"a surrogate without its partner",
         u"a\xD800"
         u"b",
         std::u16string(kNumber), "22585"},
        {"a NUL, an emoji and a tab in the number", u"Ada Lovelace",
         std::u16string(u"555\0\U0001F600\t"sv), "101983"},
        {"a number of one million digits", u"Ada Lovelace", std::u16string(1'000'000, u'5'),
         "53101752"},
        {"right-to-left digits in the number", u"Ada Lovelace",
         u"\u0665\u0665\u0665-\u0660\u0661\u0660\u0660", "102238"},
        {"a number of blanks", u"Ada Lovelace", std::u16string(10, u' '), "",
         "Please enter your telephone number"},
    };
}

// Each bad input pasted into the main window gives the documented password or message, the
// boxes keep it as pasted, and the window answers the next OK with ordinary input at once.
TEST_F(ProgramWindowsOnQt, BadInputGivesADefinedResultAndTheWindowAnswersAgain) {
    application.Show<frmKeyloom>();
    auto* name = Find<QLineEdit>("frmKeyloom", "txtInput1");
    auto* number = Find<QLineEdit>("frmKeyloom", "txtInput2");
    auto* result = Find<QLabel>("frmKeyloom", "lblResult");
    ASSERT_NE(name, nullptr);
    ASSERT_NE(number, nullptr);
    ASSERT_NE(result, nullptr);

    for (const BadInput& input : BadInputs()) {
        SCOPED_TRACE(input.what);
        Paste(*name, input.name);
        Paste(*number, input.number);
        ASSERT_EQ(name->text(), ToQString(input.name));
        ASSERT_EQ(number->text(), ToQString(input.number));

        const QString before = result->text();
        EXPECT_EQ(ClickOK(), input.message);
        if (input.digits.empty()) {
            EXPECT_EQ(result->text(), before);
        } else {
            ExpectPassword(result->text(), input.digits);
        }
        EXPECT_EQ(name->text(), ToQString(input.name));
        EXPECT_EQ(number->text(), ToQString(input.number));

        // 1105 squared over 12 characters is 101752; the number adds 397.
        Paste(*name, u"Ada Lovelace");
        Paste(*number, kNumber);
        EXPECT_EQ(ClickOK(), "");
        ExpectPassword(result->text(), "102149");
    }
}

}  // namespace
}  // namespace keyloom
