/*
 * Checks line wrapping with a made-up font measure, so expected widths can be worked out by hand
 * and no real font is needed. Marked-up text is parsed into styled runs, wrapped to a width, and
 * compared either as plain text per line or piece by piece.
 */
#include "platform/sdl/TextWrapper.h"

#include <gtest/gtest.h>

namespace {

// Every character is 10 units wide at size 28; other sizes scale with the size.
float fixedWidth(std::string_view text, const RichRun& style)
{
    // Counts characters, not bytes: UTF-8 continuation bytes have 10 as their top bits and are
    // skipped. "가나" is six bytes but two characters, so 20 units at size 28.
    float characters = 0.0f;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80)
            characters += 1.0f;
    return characters * 10.0f * static_cast<float>(style.size) / 28.0f;
}

std::vector<WrappedLine> wrap(const std::string& text, float width)
{
    return TextWrapper(fixedWidth).wrap(RichText::parse(text, {Color{}, 28, false}), width);
}

// Joins the pieces of each line, so a line made of several runs compares as one string.
std::vector<std::string> textsOf(const std::vector<WrappedLine>& lines)
{
    std::vector<std::string> texts;
    for (const auto& line : lines) {
        std::string text;
        for (const auto& piece : line.pieces)
            text += piece.run.text;
        texts.push_back(text);
    }
    return texts;
}

struct WrapCase {
    const char* name;
    std::string text;
    float width;
    std::vector<std::string> lines;
};

// GoogleTest finds this by its name and prints the case's title when a test fails.
void PrintTo(const WrapCase& c, std::ostream* out) { *out << c.name; }

// Widths follow from 10 units a character. In the last case the space and "가" take 20 and the
// double-size "나" another 20, so 40 does not fit into 35.
const std::vector<WrapCase> CASES = {
    {"no width keeps lines whole", "가나다 라마바 사아자", 0.0f, {"가나다 라마바 사아자"}},
    {"breaks at spaces and drops them", "가나 다라 마바", 50.0f, {"가나 다라", "마바"}},
    {"exact fit stays on one line", "가나다", 30.0f, {"가나다"}},
    {"long word breaks between syllables", "가나다라마바사", 30.0f, {"가나다", "라마바", "사"}},
    {"long word starts on a fresh line", "가 나다라마", 30.0f, {"가", "나다라", "마"}},
    {"narrower than one character still advances", "가나", 5.0f, {"가", "나"}},
    {"spaces inside a line are kept", "가  나", 100.0f, {"가  나"}},
    {"leading spaces of a wrapped line are dropped", "가나다    라", 30.0f, {"가나다", "라"}},
    {"line breaks and blank lines survive", "가나\n\n다", 100.0f, {"가나", "", "다"}},
    {"word across runs stays together", "<color=#FF0000FF>골드</color>를 받다", 30.0f, {"골드를", "받다"}},
    {"bigger run counts wider", "가 <size=56>나</size>", 35.0f, {"가", "나"}},
};

class TextWrapperCases : public ::testing::TestWithParam<WrapCase> {};

TEST_P(TextWrapperCases, WrapsToWidth)
{
    const WrapCase& c = GetParam();
    EXPECT_EQ(textsOf(wrap(c.text, c.width)), c.lines);
}

INSTANTIATE_TEST_SUITE_P(Table, TextWrapperCases, ::testing::ValuesIn(CASES));

TEST(TextWrapper, PiecesKeepTheirRunsAndWidths)
{
    auto lines = wrap("<color=#FF0000FF>골드</color>를 받다", 30.0f);
    ASSERT_EQ(lines.size(), 2u);
    // The colour change splits the word into two pieces, 20 and 10 units wide, though it wraps as
    // one.
    ASSERT_EQ(lines[0].pieces.size(), 2u);
    EXPECT_EQ(lines[0].pieces[0].run.text, "골드");
    EXPECT_EQ(lines[0].pieces[0].run.color, (Color{255, 0, 0, 255}));
    EXPECT_FLOAT_EQ(lines[0].pieces[0].width, 20.0f);
    EXPECT_EQ(lines[0].pieces[1].run.text, "를");
    EXPECT_FLOAT_EQ(lines[0].width, 30.0f);
    EXPECT_FLOAT_EQ(lines[1].width, 20.0f);
}

TEST(TextWrapper, BlankLineKeepsItsSize)
{
    auto lines = wrap("<size=40>가\n\n나</size>", 0.0f);
    ASSERT_EQ(lines.size(), 3u);
    // The blank line still has one piece without width, which carries the size 40 of the text
    // around it.
    ASSERT_EQ(lines[1].pieces.size(), 1u);
    EXPECT_EQ(lines[1].pieces[0].run.size, 40);
    EXPECT_FLOAT_EQ(lines[1].width, 0.0f);
}

}
