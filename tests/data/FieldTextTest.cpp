/*
 * Checks the conversion between text and typed values in both directions. One helper demands that
 * a text parses to an exact value, the other that it is refused with the output untouched. The
 * tests run them over numbers, bools, single characters, strings and date-times, then feed
 * formatted floats back through the parser.
 */
#include "data/FieldText.h"

#include <gtest/gtest.h>

#include <limits>

namespace {
template <class V>
void expectParses(std::string_view text, V expected)
{
    V value{};
    EXPECT_TRUE(FieldText::parse(text, value)) << "[" << text << "]";
    EXPECT_EQ(value, expected) << "[" << text << "]";
}

template <class V>
void expectRefused(std::string_view text)
{
    V value{};
    // Holding the starting value catches a parser that writes before it has seen the whole text,
    // such as storing 12 from "12abc" and then returning false.
    const V before = value;
    EXPECT_FALSE(FieldText::parse(text, value)) << "[" << text << "] as " << FieldText::typeName(value);
    EXPECT_EQ(value, before) << "a refused text must leave the member as it was";
}
}

TEST(FieldTextTest, NumbersAcceptSpaceAndSignsAndRefuseJunkAndOverflow)
{
    expectParses<int32_t>(" 42\n", 42);
    expectParses<int32_t>("+7", 7);
    expectParses<int32_t>("-5", -5);
    expectParses<int64_t>("9223372036854775807", std::numeric_limits<int64_t>::max());
    expectParses<uint8_t>("255", 255);
    expectParses<int8_t>("-128", -128);
    expectParses<uint64_t>("18446744073709551615", std::numeric_limits<uint64_t>::max());
    expectParses<float>("2.4", 2.4f);
    expectParses<float>(" 1e3 ", 1000.0f);
    expectParses<double>("-0.125", -0.125);

    for (std::string_view junk : {"", " ", "abc", "4.0", "12abc", "1 2", "+-3", "++3", "0x10"})
        expectRefused<int32_t>(junk);
    expectRefused<int32_t>("2147483648");
    expectRefused<int16_t>("40000");
    expectRefused<uint16_t>("-1");
    expectRefused<uint8_t>("256");
    expectRefused<int64_t>("9223372036854775808");
    expectRefused<float>("1e999");
    expectRefused<float>("1,5");
    expectRefused<double>("abc");
}

TEST(FieldTextTest, BoolsCharsTextAndDateTimes)
{
    expectParses<bool>("True", true);
    expectParses<bool>("FALSE", false);
    expectParses<bool>(" true ", true);
    expectRefused<bool>("1");
    expectRefused<bool>("yes");

    expectParses<char>("A", 'A');
    expectRefused<char>("AB");
    expectRefused<char>("");

    // Strings keep their outer spaces, whereas the numbers and bools above are accepted with the
    // spaces ignored.
    expectParses<std::string>("  그대로  ", "  그대로  ");

    DateTime when;
    ASSERT_TRUE(FieldText::parse("2026-03-01 08:30:15.250", when));
    EXPECT_EQ(FieldText::format(when), "2026-03-01 08:30:15.250");
    expectRefused<DateTime>("어제");
}

TEST(FieldTextTest, FormatReadsBackToTheSameValue)
{
    EXPECT_EQ(FieldText::format(2.4f), "2.4");
    EXPECT_EQ(FieldText::format(true), "True");
    // Eight-bit integers must come out as digits, not as the character with that code.
    EXPECT_EQ(FieldText::format(static_cast<int8_t>(-3)), "-3");
    EXPECT_EQ(FieldText::format(static_cast<uint8_t>(200)), "200");
    EXPECT_EQ(FieldText::format(std::numeric_limits<int64_t>::min()), "-9223372036854775808");

    // Neither 0.1f nor 1/3 is exact in binary, so plain equality holds only if the text carries
    // enough digits to identify the same float.
    for (float value : {0.1f, 1.0f / 3.0f, 123456.78f, -2.5e-7f}) {
        float back = 0.0f;
        ASSERT_TRUE(FieldText::parse(FieldText::format(value), back));
        EXPECT_EQ(back, value);
    }
}
