#include "engine/Josa.h"
#include "engine/Format.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {
using Pair = Josa::Pair;

// The five picks of one word, in the order 을/를, 이/가, 은/는, 과/와, (으)로.
std::string picks(const std::string& word)
{
    std::string out;
    for (Pair pair : {Pair::Object, Pair::Subject, Pair::Topic, Pair::With, Pair::Toward})
        out += (out.empty() ? "" : " ") + Josa::pick(word, pair);
    return out;
}

constexpr const char* AFTER_VOWEL = "를 가 는 와 로";
constexpr const char* AFTER_CONSONANT = "을 이 은 과 으로";
constexpr const char* AFTER_RIEUL = "을 이 은 과 로";
constexpr const char* UNSURE = "을(를) 이(가) 은(는) 와(과) (으)로";
}

TEST(JosaTest, EveryPairAfterWordsAndNumbersAsTheyAreRead)
{
    struct Case {
        std::string word;
        const char* expected;
    };
    const Case cases[] = {
        {"쌀가루", AFTER_VOWEL},
        {"고양이 치즈", AFTER_VOWEL},
        {"감자전분", AFTER_CONSONANT},
        {"포슬감자 전분공장", AFTER_CONSONANT},
        {"기본 테이블", AFTER_RIEUL},
        {"황금밀", AFTER_RIEUL},
        // Digits as read: 영 일 이 삼 사 오 육 칠 팔 구.
        {"0", AFTER_CONSONANT},
        {"1", AFTER_RIEUL},
        {"2", AFTER_VOWEL},
        {"3", AFTER_CONSONANT},
        {"4", AFTER_VOWEL},
        {"5", AFTER_VOWEL},
        {"6", AFTER_CONSONANT},
        {"7", AFTER_RIEUL},
        {"8", AFTER_RIEUL},
        {"9", AFTER_VOWEL},
        {"작업소 4~9", AFTER_VOWEL},
        {"-3", AFTER_CONSONANT},
        // A whole number ends on its last place or unit: 십 백 천 만 억 조 경.
        {"10", AFTER_CONSONANT},
        {"20", AFTER_CONSONANT},
        {"100", AFTER_CONSONANT},
        {"1,000", AFTER_CONSONANT},
        {"1,010", AFTER_CONSONANT},
        {"10,000", AFTER_CONSONANT},
        {"1,500,000", AFTER_CONSONANT},
        {"100,000,000", AFTER_CONSONANT},
        {"1,000,000,000,000", AFTER_VOWEL},
        {"3,000,000,000,000", AFTER_VOWEL},
        {"1,000,000,000,010,000", AFTER_CONSONANT},
        {"10,000,000,000,000,000", AFTER_CONSONANT},
        {Format::groupDigits(std::numeric_limits<int64_t>::max()), AFTER_RIEUL},
        {"1000000000000", AFTER_VOWEL},
        // The Korean number forms end on their unit; a decimal on its last digit.
        {"150만", AFTER_CONSONANT},
        {"1.5만", AFTER_CONSONANT},
        {"1억", AFTER_CONSONANT},
        {"182억 7,104만", AFTER_CONSONANT},
        {"1조", AFTER_VOWEL},
        {"922경 3,372조", AFTER_VOWEL},
        {"1,234.6", AFTER_CONSONANT},
        {"0.0", AFTER_CONSONANT},
        {"2.5", AFTER_VOWEL},
        {"12%", AFTER_VOWEL},
        // A lone capital is read by its name (에이, 엘, 엠); a Latin word may be read many ways.
        {"A", AFTER_VOWEL},
        {"타입 L", AFTER_RIEUL},
        {"M", AFTER_CONSONANT},
        {"EXP", UNSURE},
        {"Lv", UNSURE},
        {"zev", UNSURE},
        {"", UNSURE},
        {"?!", UNSURE},
        // Tags and trailing spaces are not read.
        {"<color=#953f28ff>쌀가루</color>", AFTER_VOWEL},
        {"감자전분 ", AFTER_CONSONANT},
    };
    for (const Case& c : cases)
        EXPECT_EQ(picks(c.word), c.expected) << c.word;
}

TEST(JosaTest, ReadsTheDoubleFormsItPicksFrom)
{
    struct Case {
        const char* text;
        Pair pair;
        std::size_t length;
    };
    const Case cases[] = {
        {"을(를) 구매하면", Pair::Object, 8}, {"를(을)", Pair::Object, 8}, {"이(가) 부족", Pair::Subject, 8},
        {"은(는)", Pair::Topic, 8},           {"와(과)", Pair::With, 8},   {"과(와)", Pair::With, 8},
        {"(으)로 파견을", Pair::Toward, 8},
    };
    for (const Case& c : cases) {
        const auto form = Josa::doubleFormAt(c.text);
        ASSERT_TRUE(form.has_value()) << c.text;
        EXPECT_EQ(form->pair, c.pair) << c.text;
        EXPECT_EQ(form->length, c.length) << c.text;
    }
    for (const char* plain : {"을 구매하시겠습니까?", "로", "(으)", "번 작업소", ""})
        EXPECT_FALSE(Josa::doubleFormAt(plain).has_value()) << plain;
}

TEST(JosaTest, PatternsPickTheParticleOfTheWordTheyWereFilledWith)
{
    EXPECT_EQ(Format::format("{0}을(를) 구매하면 <color=#953f28ff>작업소 {1}~{2}</color>을(를) 오픈할 수 있습니다.",
                             "쌀가루", 4, 6),
              "쌀가루를 구매하면 <color=#953f28ff>작업소 4~6</color>을 오픈할 수 있습니다.");
    EXPECT_EQ(Format::format("{0}을(를) 구매하면 작업소 {1}~{2}</color>을(를)", "감자전분", 7, 9),
              "감자전분을 구매하면 작업소 7~9</color>를");
    EXPECT_EQ(Format::format("{0}번 작업소 직원들이 {1}(으)로 파견을 떠났습니다.", 3, "황금밀 제분공장"),
              "3번 작업소 직원들이 황금밀 제분공장으로 파견을 떠났습니다.");
    EXPECT_EQ(Format::format("{0}(으)로", "하얀쌀 방앗간 7"), "하얀쌀 방앗간 7로");
    EXPECT_EQ(Format::format("{0}이(가) 부족합니다.", "병 뚜껑"), "병 뚜껑이 부족합니다.");
    EXPECT_EQ(Format::format("{0}은(는) {1}와(과)", "치즈", "호두"), "치즈는 호두와");
    // A word whose reading is not sure keeps the double form; a missing argument keeps its placeholder.
    EXPECT_EQ(Format::format("{0}을(를) 받았습니다.", "EXP"), "EXP을(를) 받았습니다.");
    EXPECT_EQ(Format::format("{1}을(를)", 1), "{1}을(를)");
    // A particle written once, as the text gives it, is left alone.
    EXPECT_EQ(Format::format("{0:N0}골드를 획득하였습니다.", int64_t{1'500'000}), "1,500,000골드를 획득하였습니다.");
}

TEST(JosaTest, EveryNumberFormTakesItsOwnParticle)
{
    EXPECT_EQ(Format::forms("시간당 {0:N0}을(를) 획득합니다.", int64_t{1'500'000}),
              (std::vector<std::string>{"시간당 1,500,000을 획득합니다.", "시간당 150만을 획득합니다.",
                                        "시간당 150만을 획득합니다."}));
    EXPECT_EQ(Format::forms("{0:N0}을(를)", int64_t{1'000'000'000'009}),
              (std::vector<std::string>{"1,000,000,000,009를", "1조를", "1조를"}));
    EXPECT_EQ(Format::forms("{0:N0}을(를)", int64_t{0}), (std::vector<std::string>{"0을", "0을", "0을"}));
}
