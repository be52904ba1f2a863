/*
 * Checks value conversion, composite formatting, UTF-8 and UTF-16 handling and the JSON reader and
 * writer. Each test feeds literal inputs in and compares the result, or the exception type, with a
 * literal expectation. No test needs another to have run first.
 */
#include "fixtures.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/json.h"
#include "platform/runtime/strings.h"
#include "support/testing.h"

namespace qx {
namespace {

using Fixtures::Foot;

TEST(Conversion, FollowsTheTable) {
    // The type of the second value picks the conversion, so the C++ type of each literal matters.
    // Ties go to the even neighbour: 2.5 gives 2, but 3.5 gives 4.
    const std::pair<Value, Value> cases[] = {
        {2.5, 2},
        {3.5, 4},
        {-2.5f, int64_t{-2}},
        {" -12 ", -12},
        {true, 1.0f},
        {0.5, true},
        {" TRUE ", true},
        {65, u'A'},
        {u'A', uint8_t{65}},
        {"é", u'é'},
        {"1,234.5", 1234.5},
        {"18446744073709551615", UINT64_MAX},
        {true, "True"},
        {1e15, "1E+15"},
        {1e-5, "1E-05"},
        {0.1 + 0.2, "0.3"},
        {1.23456789f, "1.234568"},
        {Foot::Left, "Left"},
        {static_cast<Foot>(9), "9"},
        {"Left, Right", static_cast<Foot>(3)},
        {"2", Foot::Right},
    };
    for (const auto& [from, to] : cases)
        EXPECT_EQ(Convert::ChangeType(from, to.GetType()), to) << from.ToString();

    EXPECT_THROW(Convert::To<int>(3e10), OverflowException);
    EXPECT_THROW(Convert::To<int>(NAN), OverflowException);
    EXPECT_THROW(Convert::To<uint64_t>(-1), OverflowException);
    EXPECT_THROW(Convert::To<int64_t>(UINT64_MAX), OverflowException);
    EXPECT_THROW(Convert::To<int>("1.5"), FormatException);
    EXPECT_THROW(Convert::To<char16_t>(1.0), InvalidCastException);
    EXPECT_THROW(Convert::To<Foot>("left"), ArgumentException);
    // Unlike the conversions above, Truncate does not throw here: NAN becomes 0 and 1e300 is
    // clamped to INT64_MAX.
    EXPECT_EQ(Truncate(NAN), 0);
    EXPECT_EQ(Truncate<int64_t>(1e300), INT64_MAX);
}

TEST(Text, FormatsNumberedPlaceholders) {
    EXPECT_EQ(Strings::Format("{1}{{{0,4}|{0,-4}}}{2}", {"é", 7, nullptr}), "7{   é|é   }");
    // 2.675f is stored as about 2.67499995, so the expected 2.68 needs rounding that starts from
    // the float's short decimal form.
    EXPECT_EQ(Strings::Format("{0:F2} {1:0.##} {2:N0} {3:D3} {4:x} {5:00}", {2.675f, 1.5, 1234567, -7, 255, 3}),
              "2.68 1.5 1,234,567 -007 ff 03");
    // The last seven digits of the tick count are 0.678 s, and ff cuts that to 67 instead of
    // rounding it to 68.
    EXPECT_EQ(Strings::Format("{0:yyyy-MM-dd HH-mm-ss.ff}", {DateTime(630'823'790'456'780'000)}),
              "2000-01-02 03-04-05.67");
    for (const char* bad : {"{", "}", "{1}", "{-1}", "{x}", "{0,99999999}", "{0:F100}"})
        EXPECT_THROW(Strings::Format(bad, {1.0}), FormatException) << bad;
}

TEST(Text, CountsUtf16UnitsAndReplacesBadSequences) {
    EXPECT_EQ(Strings::Utf16Length("a球😀"), 4);
    EXPECT_EQ(Strings::FromUtf16(Strings::ToUtf16("a球😀")), "a球😀");
    // The literal is split because \xFF would otherwise take the following b as another hex digit.
    EXPECT_EQ(Strings::ValidUtf8("a\xFF"
                                 "b\xE7"),
              "a\uFFFDb\uFFFD");
    EXPECT_EQ(Strings::FromUtf16(std::u16string(1, 0xD800)), "\uFFFD");
}

TEST(Json, KeepsOrderAndRefusesWhatWouldNeverEnd) {
    const char* text = R"({"z":[1,2.5,"é\n",null,true],"a":{}})";
    EXPECT_EQ(Json::Write(Json::Parse(text)), text);
    EXPECT_THROW(Json::Parse("{\"a\":"), FormatException);
    EXPECT_THROW(Json::Parse(std::string(100'000, '[')), FormatException);
    // A const Items still accepts Add, and the list then holds itself. Clear undoes that cycle at
    // the end.
    const Json::Items itself;
    itself.Add(itself);
    EXPECT_THROW(Json::Write(itself), InvalidOperationException);
    itself.Clear();
}

}
}
