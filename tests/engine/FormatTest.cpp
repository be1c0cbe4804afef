/*
 * Checks how format strings turn numbers and text into what the player reads: grouped digits (N),
 * zero-padded digits (D), plain values, literal braces and missing arguments.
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
    // The smallest int64_t has no positive counterpart, so a formatter that negates first would
    // overflow on it. Six negative digits catch a sign counted as a digit, which would give
    // -,123,456. D2 is a least width: 7 is padded, 123 is not cut.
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
    EXPECT_EQ(Format::format("{{0}} {0}", 1), "{0} 1");
    // A missing argument leaves its placeholder as written rather than failing.
    EXPECT_EQ(Format::format("{0} {1}", 1), "1 {1}");
    // This value has more digits than a double can hold exactly, so it must be grouped as an
    // integer.
    EXPECT_EQ(Format::format("{0:N0}", int64_t{9223372036854775807}), "9,223,372,036,854,775,807");
}
