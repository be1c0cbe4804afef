/*
 * Checks how patterns with placeholders are filled and how large numbers are shortened with Korean
 * units. A number has three forms: all digits in groups, its two highest units, or one unit with a
 * decimal. Format::format fills a pattern once, while Format::forms fills it once per form and
 * returns the results in that order, longest writing first. Shortening cuts towards zero by
 * default; Format::priceForms and Cut::Up round the size up instead.
 */
#include "engine/Format.h"

#include <gtest/gtest.h>

#include <limits>

TEST(FormatTest, PatternsTheGameShows)
{
    struct Case {
        std::string pattern;
        Format::Arg arg;
        std::string expected;
    };
    // N groups by thousands and rounds to the decimals asked for, so 1234.6 under N0 gives 1,235.
    // D2 pads to two digits but cuts nothing, so 7 gives 07 and 123 stays. The lowest int64_t is
    // included because its size does not fit in int64_t, so simply negating it would overflow.
    const Case cases[] = {
        {"{0}", int64_t{42}, "42"},
        {"{0:N0}", int64_t{1234567}, "1,234,567"},
        {"{0:N0}", int64_t{-1234}, "-1,234"},
        {"{0:N0}", int64_t{999}, "999"},
        // Negative numbers group their digits as positive ones do, the sign kept outside the groups.
        {"{0:N0}", int64_t{-123456}, "-123,456"},
        {"{0:N0}", int64_t{-999}, "-999"},
        {"{0:N0}", int64_t{-1000}, "-1,000"},
        {"{0:N0}", std::numeric_limits<int64_t>::min(), "-9,223,372,036,854,775,808"},
        {"{0:N0}", 1234.6, "1,235"},
        {"{0:N1}", 1234.56, "1,234.6"},
        {"{0:N1}", 0.04, "0.0"},
        {"{0:D2}", int64_t{7}, "07"},
        {"{0:D2}", int64_t{123}, "123"},
        {"{0:D}", int64_t{5}, "5"},
        {"{0:D2}", std::numeric_limits<int64_t>::min(), "-9223372036854775808"},
        {"{0}원", int64_t{5900}, "5900원"},
        {"Lv.{0}", int64_t{15}, "Lv.15"},
        {"{0}", std::string("밀가루"), "밀가루"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Format::formatList(c.pattern, {c.arg}), c.expected) << c.pattern;
}

TEST(FormatTest, SeveralArgumentsAndLiteralBraces)
{
    EXPECT_EQ(Format::format("{0}번 작업소 직원들이 {1}으로 파견을 떠났습니다.", 3, "밀가루 공장"),
              "3번 작업소 직원들이 밀가루 공장으로 파견을 떠났습니다.");
    // Doubled braces give one literal brace each, and the 0 between them is not taken as a
    // placeholder.
    EXPECT_EQ(Format::format("{{0}} {0}", 1), "{0} 1");
    // A missing argument leaves its placeholder as written rather than failing.
    EXPECT_EQ(Format::format("{0} {1}", 1), "1 {1}");
    EXPECT_EQ(Format::format("{0:N0}", int64_t{9223372036854775807}), "9,223,372,036,854,775,807");
}

TEST(FormatTest, NumberFormsUpToTheLargestGold)
{
    using Form = Format::NumberForm;
    struct Case {
        int64_t value;
        const char* grouped;
        const char* twoUnits;
        const char* oneDecimal;
    };
    // The units are 만 (10^4), 억 (10^8), 조 (10^12) and 경 (10^16). 18,271,045,134 is 182억 7,104만 and
    // 5,134 more; the rest is dropped, and 182.71 is cut to 182.7억. A second unit of zero is left
    // out, as is a decimal of zero: 105,000,000 is 1.05억, cut to 1억.
    const Case cases[] = {
        {0, "0", "0", "0"},
        {9'999, "9,999", "9,999", "9,999"},
        {10'000, "10,000", "1만", "1만"},
        {12'345, "12,345", "1만 2,345", "1.2만"},
        {99'999'999, "99,999,999", "9,999만 9,999", "9,999.9만"},
        {100'000'000, "100,000,000", "1억", "1억"},
        {100'009'999, "100,009,999", "1억", "1억"},
        {105'000'000, "105,000,000", "1억 500만", "1억"},
        {18'271'045'134, "18,271,045,134", "182억 7,104만", "182.7억"},
        {47'000'000'000, "47,000,000,000", "470억", "470억"},
        {1'234'567'890'123, "1,234,567,890,123", "1조 2,345억", "1.2조"},
        {99'990'000'000'000'000, "99,990,000,000,000,000", "9경 9,990조", "9.9경"},
        {std::numeric_limits<int64_t>::max(), "9,223,372,036,854,775,807", "922경 3,372조", "922.3경"},
        {-18'271'045'134, "-18,271,045,134", "-182억 7,104만", "-182.7억"},
        {std::numeric_limits<int64_t>::min(), "-9,223,372,036,854,775,808", "-922경 3,372조", "-922.3경"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Format::number(c.value, Form::Grouped), c.grouped) << c.value;
        EXPECT_EQ(Format::number(c.value, Form::TwoUnits), c.twoUnits) << c.value;
        EXPECT_EQ(Format::number(c.value, Form::OneDecimal), c.oneDecimal) << c.value;
    }
}

TEST(FormatTest, FormsFillEveryWholeNumberOfThePatternAndLeaveTheRest)
{
    const std::vector<std::string> expected = {"+18,271,045,134 골드 (x1.5)", "+182억 7,104만 골드 (x1.5)",
                                               "+182.7억 골드 (x1.5)"};
    EXPECT_EQ(Format::forms("+{0:N0} 골드 (x{1:N1})", int64_t{18'271'045'134}, 1.5), expected);
    // Index 1 is the form in two units. Both placeholders change to it together, each with its own
    // number.
    EXPECT_EQ(Format::forms("{0:N0}<color=#953f28ff>(+{1:N0})</color>", int64_t{120'000}, int64_t{12'000})[1],
              "12만<color=#953f28ff>(+1만 2,000)</color>");
}

TEST(FormatTest, PricesRoundTheirKoreanFormsUpAndNeverReadLess)
{
    using Form = Format::NumberForm;
    using Cut = Format::Cut;
    struct Case {
        int64_t value;
        const char* twoUnits;
        const char* oneDecimal;
    };
    // What is left over raises the last place shown, and the raise can carry into a higher unit:
    // 99,999,999 is 9,999.9999만, which becomes 10,000만 and so reads 1억. In 100,009,999 the 9,999
    // left over makes a second unit of 1만. Negative numbers round away from zero.
    const Case cases[] = {
        {9'999, "9,999", "9,999"},
        {10'000, "1만", "1만"},
        {10'001, "1만 1", "1.1만"},
        {99'999'999, "9,999만 9,999", "1억"},
        {100'009'999, "1억 1만", "1.1억"},
        {47'000'000'000, "470억", "470억"},
        {18'271'045'134, "182억 7,105만", "182.8억"},
        {999'999'999'999, "1조", "1조"},
        {std::numeric_limits<int64_t>::max(), "922경 3,373조", "922.4경"},
        {std::numeric_limits<int64_t>::min(), "-922경 3,373조", "-922.4경"},
    };
    for (const Case& c : cases) {
        // Grouped digits leave nothing out, so the cut has no effect on them.
        EXPECT_EQ(Format::number(c.value, Form::Grouped, Cut::Up), Format::groupDigits(c.value)) << c.value;
        EXPECT_EQ(Format::number(c.value, Form::TwoUnits, Cut::Up), c.twoUnits) << c.value;
        EXPECT_EQ(Format::number(c.value, Form::OneDecimal, Cut::Up), c.oneDecimal) << c.value;
    }
    EXPECT_EQ(Format::priceForms("{0:N0}원", int64_t{100'009'999}),
              (std::vector<std::string>{"100,009,999원", "1억 1만원", "1.1억원"}));
}

TEST(FormatTest, AFractionWrittenWithoutDecimalsHasTheNumberFormsToo)
{
    EXPECT_EQ(Format::forms("1~{0:N0}개", 18'271'045'134.4),
              (std::vector<std::string>{"1~18,271,045,134개", "1~182억 7,104만개", "1~182.7억개"}));
    // A pattern that shows decimals has no short forms, so the three results are equal. 12,345.25
    // lies exactly halfway and goes up to .3.
    EXPECT_EQ(Format::forms("{0:N1}초", 12'345.25), (std::vector<std::string>(3, "12,345.3초")));
    // A value that rounds to zero loses its minus sign.
    EXPECT_EQ(Format::format("{0:N0}", -0.4), "0");
    // N without a count means two decimals.
    EXPECT_EQ(Format::format("{0:N}", 2.5), "2.50");
}
