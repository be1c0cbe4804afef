/*
 * Checks how Korean source texts become the chosen language, from the raw bytes of a compiled
 * catalogue up to filled patterns, displayed texts and shortened numbers. Parsing and lookup use
 * small catalogues that moBytes builds in memory, while choosing a language and the number forms
 * need the built one under DF_BUILD_LOCALE. The current catalogue is shared by Catalogue's static
 * calls, Format and Text, so a test that fills it affects them all. The fixture therefore goes
 * back to Korean after each test.
 */
#include "engine/Catalogue.h"
#include "engine/Format.h"
#include "engine/Text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

// A compiled catalogue laid out as msgfmt writes it: header, then the two tables, then the strings.
std::string moBytes(const std::vector<std::pair<std::string, std::string>>& texts, bool bigEndian = false)
{
    std::string out;
    // Appends four bytes in the asked order: 28 becomes 1c 00 00 00 in little-endian and 00 00 00
    // 1c in big-endian.
    auto word = [&out, bigEndian](uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            const int shift = bigEndian ? 24 - 8 * i : 8 * i;
            out += static_cast<char>((value >> shift) & 0xff);
        }
    };
    const auto count = static_cast<uint32_t>(texts.size());
    // The header is seven words, 28 bytes, and each table has 8 bytes per text. For the five TEXTS
    // the tables start at 28 and 68, and the strings at 108.
    const uint32_t originals = 28;
    const uint32_t translations = originals + 8 * count;
    uint32_t at = translations + 8 * count;
    // The magic number is written in the same byte order as the rest, which is how a reader can
    // tell the two orders apart.
    word(0x950412de);
    word(0);
    word(count);
    word(originals);
    word(translations);
    // The last two header words describe the optional hash table; zeros mean there is none.
    word(0);
    word(0);
    std::string strings;
    std::vector<std::pair<uint32_t, uint32_t>> sources, targets;
    for (const auto& [source, target] : texts) {
        // Offsets count from the start of the file, and lengths leave out the closing zero byte.
        // In TEXTS the empty source has length 0 at 108, so the next one starts at 109.
        sources.emplace_back(static_cast<uint32_t>(source.size()), at + static_cast<uint32_t>(strings.size()));
        strings += source + '\0';
    }
    for (const auto& [source, target] : texts) {
        targets.emplace_back(static_cast<uint32_t>(target.size()), at + static_cast<uint32_t>(strings.size()));
        strings += target + '\0';
    }
    for (const auto& [length, offset] : sources) {
        word(length);
        word(offset);
    }
    for (const auto& [length, offset] : targets) {
        word(length);
        word(offset);
    }
    return out + strings;
}

// The first entry, with the empty source, is the catalogue's header, and the last has no
// translation yet. That leaves three usable texts.
const std::vector<std::pair<std::string, std::string>> TEXTS = {
    {"", "Content-Type: text/plain; charset=UTF-8\n"},
    {"확인", "OK"},
    {"{0}을(를) 구매하시겠습니까?", "Buy {0}?"},
    {"식빵 반죽", "Loaf Dough"},
    {"아직", ""},
};

class CatalogueTest : public ::testing::Test {
protected:
    void TearDown() override { Catalogue::choose("ko", {}); }
};

TEST_F(CatalogueTest, ReadsEitherByteOrderAndPassesWhatItLacksThrough)
{
    for (bool bigEndian : {false, true}) {
        Catalogue catalogue;
        ASSERT_TRUE(catalogue.loadBytes(moBytes(TEXTS, bigEndian))) << bigEndian;
        EXPECT_EQ(catalogue.translate("확인"), "OK");
        EXPECT_EQ(catalogue.translate("식빵 반죽"), "Loaf Dough");
        // Untranslated, unknown and the header's empty source all stay as they are.
        EXPECT_EQ(catalogue.translate("아직"), "아직");
        EXPECT_EQ(catalogue.translate("없는 말"), "없는 말");
        EXPECT_EQ(catalogue.translate(""), "");
        // Five entries were written, but the header and the untranslated one are not counted.
        EXPECT_EQ(catalogue.size(), 3u);
    }
}

TEST_F(CatalogueTest, RefusesWhatIsNotACatalogueAndKeepsNothingOfIt)
{
    const std::string good = moBytes(TEXTS);
    std::string wrongMagic = good;
    wrongMagic[0] = 'x';
    std::string entryPastTheEnd = good;
    // Skips the 28-byte header and the first 8-byte entry, then hits the highest byte of a
    // little-endian length, turning 6 into 0x7f000006.
    entryPastTheEnd[28 + 8 + 3] = '\x7f'; // the second source's length runs far off the file
    // The other bad inputs are nothing at all, half a magic number, a changed magic number, and a
    // file cut at 40 bytes, in the middle of the second table entry.
    for (const std::string& bytes : {std::string(), std::string("\xde\x12"), wrongMagic, entryPastTheEnd,
                                     good.substr(0, 40)}) {
        Catalogue catalogue;
        // A good load comes first so that the refusal has something to clear: a failed load must
        // leave the catalogue empty, not holding its earlier texts.
        ASSERT_TRUE(catalogue.loadBytes(good));
        EXPECT_FALSE(catalogue.loadBytes(bytes)) << bytes.size();
        EXPECT_EQ(catalogue.size(), 0u);
        EXPECT_EQ(catalogue.translate("확인"), "확인");
    }
}

TEST_F(CatalogueTest, ChoosingALanguageLoadsItsBuiltCatalogueAndKoreanEmptiesIt)
{
    ASSERT_TRUE(Catalogue::choose("en", DF_BUILD_LOCALE));
    EXPECT_EQ(Catalogue::language(), "en");
    EXPECT_EQ(Catalogue::tr("확인"), "OK");
    EXPECT_TRUE(Catalogue::choose("ko", DF_BUILD_LOCALE));
    EXPECT_EQ(Catalogue::language(), "ko");
    EXPECT_EQ(Catalogue::tr("확인"), "확인");
    // An unknown language, or English without its file, leaves the game in Korean.
    EXPECT_FALSE(Catalogue::choose("fr", DF_BUILD_LOCALE));
    // Failure is reported by the return value, while the game stays usable: the language remains
    // Korean and source texts pass through unchanged.
    EXPECT_FALSE(Catalogue::choose("en", "/nonexistent"));
    EXPECT_EQ(Catalogue::language(), "ko");
    EXPECT_EQ(Catalogue::tr("확인"), "확인");
}

TEST_F(CatalogueTest, TheLocaleChoosesEnglishOnlyForAnEnglishOne)
{
    // Territory and encoding may be absent, and anything not English falls to Korean, including an
    // empty or null locale.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"en_US.UTF-8", "en"}, {"en", "en"},     {"en_GB", "en"}, {"ko_KR.UTF-8", "ko"},
        {"C.UTF-8", "ko"},     {"POSIX", "ko"}, {"", "ko"},      {nullptr, "ko"},
    };
    for (const auto& [locale, language] : cases)
        EXPECT_EQ(Catalogue::languageOfLocale(locale), language) << (locale ? locale : "(unset)");
}

TEST_F(CatalogueTest, AFilledPatternTakesTheTranslatedPatternAndWords)
{
    // Fills the shared catalogue directly, so this test does not depend on the built file.
    ASSERT_TRUE(Catalogue::current().loadBytes(moBytes(TEXTS)));
    // The Korean particle belongs to the Korean pattern: the English one has none to choose.
    EXPECT_EQ(Format::format("{0}을(를) 구매하시겠습니까?", std::string("식빵 반죽")), "Buy Loaf Dough?");
    // A pattern the catalogue lacks still fills in translated words.
    EXPECT_EQ(Format::format("{0} / {1}", std::string("식빵 반죽"), 3), "Loaf Dough / 3");
}

TEST_F(CatalogueTest, ATextShowsTheChosenLanguageHoweverItIsSet)
{
    ASSERT_TRUE(Catalogue::current().loadBytes(moBytes(TEXTS)));
    Text plain;
    plain.setText("확인");
    EXPECT_EQ(plain.text(), "OK");
    // A sentence handed over as its forms, with no pattern to translate, is translated too.
    Text formed;
    formed.setForms({"식빵 반죽"});
    EXPECT_EQ(formed.text(), "Loaf Dough");
    // The stored forms are translated as well, not just the joined text.
    EXPECT_EQ(formed.forms(), std::vector<std::string>{"Loaf Dough"});
}

TEST_F(CatalogueTest, EnglishShortensNumbersWithKMBT)
{
    ASSERT_TRUE(Catalogue::choose("en", DF_BUILD_LOCALE));
    using F = Format::NumberForm;
    using C = Format::Cut;
    struct Case {
        int64_t value;
        F form;
        C cut;
        std::string shown;
    };
    // Down drops the digits beyond the form's precision and Up raises the last kept digit if
    // anything was dropped: 18.271 billion gives 18.2B or 18.3B. Trailing zeros vanish, so 1000 is
    // 1K. The unit is picked before rounding, which is why 999999 cut up shows 1,000K and not 1M.
    // Up works on the magnitude, so the lowest value goes from -9.22 to -9.3; that magnitude does
    // not fit in int64_t, so plain negation would overflow.
    const std::vector<Case> cases = {
        {18271045134, F::Grouped, C::Down, "18,271,045,134"},
        {18271045134, F::TwoUnits, C::Down, "18.27B"},
        {18271045134, F::OneDecimal, C::Down, "18.2B"},
        {18271045134, F::TwoUnits, C::Up, "18.28B"},
        {18271045134, F::OneDecimal, C::Up, "18.3B"},
        {999, F::OneDecimal, C::Down, "999"},
        {1000, F::OneDecimal, C::Down, "1K"},
        {1050, F::TwoUnits, C::Down, "1.05K"},
        {1001, F::TwoUnits, C::Up, "1.01K"},
        {999999, F::OneDecimal, C::Up, "1,000K"},
        {2500000, F::OneDecimal, C::Down, "2.5M"},
        {7000000000000, F::TwoUnits, C::Down, "7T"},
        {-2500000, F::OneDecimal, C::Down, "-2.5M"},
        {INT64_MAX, F::OneDecimal, C::Down, "9.2Qi"},
        {INT64_MIN, F::OneDecimal, C::Up, "-9.3Qi"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Format::number(c.value, c.form, c.cut), c.shown) << c.value;
    // The Korean forms stay as they were.
    ASSERT_TRUE(Catalogue::choose("ko", {}));
    // The unit 억 is 100,000,000, so the value is 182.71 of them, shown with one decimal.
    EXPECT_EQ(Format::number(18271045134, F::OneDecimal), "182.7억");
}

} // namespace
