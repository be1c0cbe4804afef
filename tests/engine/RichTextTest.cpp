/*
 * Checks how RichText::parse turns marked-up text into lines, each a list of runs with one colour,
 * size and weight. A table pairs input text with the exact lines expected, and one parameterised
 * test compares them whole, so a run split in two fails as surely as a wrong colour. Small helpers
 * build the expected runs from the base style. A separate test covers a base that is itself bold
 * and coloured.
 */
#include "engine/RichText.h"

#include <gtest/gtest.h>

#include <cctype>

// Readable failure output for runs and lines.
void PrintTo(const RichRun& run, std::ostream* out)
{
    *out << "{\"" << run.text << "\" #" << int(run.color.r) << "," << int(run.color.g) << "," << int(run.color.b) << ","
         << int(run.color.a) << " size " << run.size << (run.bold ? " bold" : "") << "}";
}

void PrintTo(const RichLine& line, std::ostream* out) { ::testing::internal::UniversalPrint(line.runs, out); }

namespace {

constexpr Color BASE_COLOR{60, 40, 30, 255};
constexpr Color RED{255, 0, 0, 255};
constexpr Color GREEN_HALF{0, 255, 0, 128};
// The helpers below repeat the 28 and the non-bold flag as literals, so a change here has to be
// made there too.
const RichText::Base BASE{BASE_COLOR, 28, false};

RichRun plain(std::string text) { return {std::move(text), BASE_COLOR, 28, false}; }
RichRun styled(std::string text, Color color, int size = 28, bool bold = false)
{
    return {std::move(text), color, size, bold};
}
RichRun sized(std::string text, int size) { return {std::move(text), BASE_COLOR, size, false}; }
RichRun bold(std::string text) { return {std::move(text), BASE_COLOR, 28, true}; }

struct Case {
    const char* name;
    std::string text;
    // When false, tags stay in the text as typed, yet line breaks still split it.
    bool richText;
    std::vector<RichLine> expected;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// Braces nest as list of lines, line, list of runs. Styles stack by kind: in the nested sizes,
// closing 20 returns "c" to 40, and closing 40 returns "d" to 28. A tag that is not understood
// stays as text and joins its neighbours in one run, and text of equal style on both sides of an
// empty tag joins as well.
const std::vector<Case> CASES = {
    {"plain Korean", "반죽 공장", true, {{{plain("반죽 공장")}}}},
    {"line breaks", "한 줄\n두 줄", true, {{{plain("한 줄")}}, {{plain("두 줄")}}}},
    {"blank line keeps its height", "a\n\nb", true, {{{plain("a")}}, {{plain("")}}, {{plain("b")}}}},
    {"carriage return before a break", "a\r\nb", true, {{{plain("a")}}, {{plain("b")}}}},
    {"empty text is one blank line", "", true, {{{plain("")}}}},
    {"colour with alpha", "<color=#00FF0080>초록</color> 끝", true, {{{styled("초록", GREEN_HALF), plain(" 끝")}}}},
    {"colour without alpha is opaque", "<color=#ff0000>빨강</color>", true, {{{styled("빨강", RED)}}}},
    {"nested sizes",
     "<size=40>a<size=20>b</size>c</size>d",
     true,
     {{{sized("a", 40), sized("b", 20), sized("c", 40), plain("d")}}}},
    {"bold", "<b>굵게</b> 보통", true, {{{bold("굵게"), plain(" 보통")}}}},
    {"size around colour",
     "투자 <size=18><color=#FF0000FF>(수익률 1%~2%)</color></size>",
     true,
     {{{plain("투자 "), styled("(수익률 1%~2%)", RED, 18)}}}},
    {"colour carries over a line break",
     "<color=#FF0000FF>Episode 01</color>\n<size=32>첫 만남</size>",
     true,
     {{{styled("Episode 01", RED)}}, {{sized("첫 만남", 32)}}}},
    {"tag spanning a break applies to both lines", "<b>a\nb</b>", true, {{{bold("a")}}, {{bold("b")}}}},
    {"each kind closes on its own",
     "<b><color=#FF0000FF>a</b>b</color>",
     true,
     {{{styled("a", RED, 28, true), styled("b", RED)}}}},
    {"empty tags leave one run", "a<b></b>b", true, {{{plain("ab")}}}},
    {"open tag lasts to the end", "<b>끝까지", true, {{{bold("끝까지")}}}},
    {"unknown tag shown as text", "<i>기울임</i>", true, {{{plain("<i>기울임</i>")}}}},
    {"named colour shown as text", "<color=red>x</color>", true, {{{plain("<color=red>x</color>")}}}},
    {"colour without hash shown as text", "<color=FF0000>x", true, {{{plain("<color=FF0000>x")}}}},
    {"bad hex shown as text", "<color=#GG0000>x", true, {{{plain("<color=#GG0000>x")}}}},
    {"non-numeric size shown as text", "<size=big>x", true, {{{plain("<size=big>x")}}}},
    {"zero size shown as text", "<size=0>x", true, {{{plain("<size=0>x")}}}},
    {"closing tag without opener shown as text", "</b>a</size>", true, {{{plain("</b>a</size>")}}}},
    {"lone angle brackets", "1 < 2 > 0 <", true, {{{plain("1 < 2 > 0 <")}}}},
    {"bracket before a real tag", "<<b>x</b>", true, {{{plain("<"), bold("x")}}}},
    {"tag broken by a line break", "<size=\n30>", true, {{{plain("<size=")}}, {{plain("30>")}}}},
    {"plain mode keeps tags", "<b>x</b>\n<size=40>y", false, {{{plain("<b>x</b>")}}, {{plain("<size=40>y")}}}},
};

class RichTextCases : public ::testing::TestWithParam<Case> {};

TEST_P(RichTextCases, ParsesIntoLinesOfRuns)
{
    const Case& c = GetParam();
    auto lines = RichText::parse(c.text, BASE, c.richText);
    EXPECT_EQ(lines, c.expected);
}

// GoogleTest accepts just ASCII letters, digits and underscores in these names, so "bad hex shown
// as text" becomes "bad_hex_shown_as_text". Names must still differ after the replacement. The
// cast matters because isalnum is undefined for negative char values.
std::string caseName(const ::testing::TestParamInfo<Case>& test)
{
    std::string name;
    for (char ch : std::string(test.param.name))
        name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Table, RichTextCases, ::testing::ValuesIn(CASES), caseName);

TEST(RichText, BaseBoldAndSizeApplyOutsideTags)
{
    // The third argument is left to its default, which parses tags. The size tag replaces 50 with
    // 10, while red and bold carry on from the base.
    auto lines = RichText::parse("a<size=10>b</size>", {RED, 50, true});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].runs, (std::vector<RichRun>{styled("a", RED, 50, true), styled("b", RED, 10, true)}));
}

}
