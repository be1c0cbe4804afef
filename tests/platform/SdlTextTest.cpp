/*
 * Checks how text is measured, drawn and cached, mostly by rendering it offscreen, saving the
 * frame as a PNG and counting pixels that differ from white paper. The canvas is 720 by 1280 at
 * one pixel per layout unit, with the layout origin at pixel (360, 640) and y growing upwards, so
 * a rect at y 200 lies above row 640. One fixture draws styles straight through the renderer
 * inside a frame it opens itself; the other places Text widgets in a scene and lets the scene draw
 * them. Tests of wrapping and choice of form compare measurements instead of pixels.
 */
#include "platform/sdl/SdlRenderer.h"

#include "SdlTestSupport.h"
#include "engine/Format.h"
#include "engine/Text.h"
#include "platform/sdl/FontLocator.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

namespace {

using sdltest::Picture;

// Paper and ink are 235 apart in red, green and blue, far beyond countDiffering's default
// tolerance of 40. Glyph bodies therefore count as ink, while faint edge pixels within 40 of white
// do not.
constexpr Color PAPER{255, 255, 255, 255};
constexpr Color INK{20, 20, 20, 255};

TextStyle style(std::string text, int size = 40, TextAlign align = TextAlign::Center)
{
    TextStyle s;
    s.text = std::move(text);
    s.fontSize = size;
    s.color = INK;
    s.align = align;
    return s;
}

// Leftmost and rightmost inked columns of a band of rows; -1 when blank.
std::pair<int, int> inkColumns(const Picture& picture, int y0, int y1)
{
    int first = -1;
    int last = -1;
    // Each column is tested as a strip from x to x + 1, since countDiffering leaves out its upper
    // bounds. A single inked column gives the same number for first and last.
    for (int x = 0; x < picture.width(); ++x)
        if (picture.countDiffering(x, y0, x + 1, y1, PAPER) > 0) {
            if (first < 0)
                first = x;
            last = x;
        }
    return {first, last};
}

// The layout at one pixel per unit, so pixel counts read as layout units.
class TextRendering : public ::testing::Test {
protected:
    // The drivers must be chosen before the renderer is created, because SDL reads these variables
    // when it starts its video and audio. A failed ASSERT here keeps the test body from running,
    // so tests use renderer_ without checking it. The frame is already open on return, ready for
    // drawText.
    void SetUp() override
    {
        sdltest::useDummyDrivers();
        renderer_ = SdlRenderer::createOffscreen(720, 1280, 1280.0f);
        ASSERT_TRUE(renderer_);
        renderer_->beginFrame(PAPER);
    }

    // Ends the frame that SetUp began, then reads it back from the PNG, so checks see finished
    // pixels. If the file cannot be read, the Picture has width and height 0, and inkColumns
    // reports it as blank.
    Picture finish()
    {
        renderer_->endFrame();
        std::string path = dir_.file("text.png");
        EXPECT_TRUE(renderer_->writePng(path));
        return Picture(path);
    }

    sdltest::TempDir dir_;
    std::unique_ptr<SdlRenderer> renderer_;
};

// Needs the Nanum fonts installed on the machine that runs it. The flag passed to find asks for
// the bold face.
TEST(FontLocator, FindsTheNanumFonts)
{
    std::string regular = FontLocator::find(false);
    std::string bold = FontLocator::find(true);
    ASSERT_FALSE(regular.empty());
    EXPECT_TRUE(std::filesystem::exists(regular));
    EXPECT_NE(regular.find("NanumGothic"), std::string::npos);
    EXPECT_NE(bold.find("NanumGothicBold"), std::string::npos);
}

TEST_F(TextRendering, HangulDrawsInkInsideItsRect)
{
    // Rect from pixel (160, 590) to (560, 690).
    renderer_->drawText(style("반죽 공장"), {{0, 0}, {400, 100}}, 1.0f, nullptr);
    Picture picture = finish();
    EXPECT_GT(picture.countDiffering(160, 590, 560, 690, PAPER), 200);
    // Both blank areas stop ten rows away from the rect, at rows 580 and 700, so ink slightly over
    // the edge is tolerated but a misplaced line is not.
    EXPECT_EQ(picture.countDiffering(0, 0, 720, 580, PAPER), 0);
    EXPECT_EQ(picture.countDiffering(0, 700, 720, 1280, PAPER), 0);
}

TEST_F(TextRendering, MeasureMatchesWhatIsDrawn)
{
    // A wrap width of 0 measures without wrapping. The rect below is 600 wide around column 360,
    // so left-aligned ink should start near 360 - 300 = 60. The drawn width gets a slack of 6, as
    // fonts leave some blank space beside their glyphs.
    TextStyle s = style("반죽 공장", 40, TextAlign::Left);
    Vec2 size = renderer_->measureText(s, 0.0f);
    EXPECT_GT(size.x, 100.0f);
    EXPECT_LT(size.x, 400.0f);
    EXPECT_GT(size.y, 35.0f);
    EXPECT_LT(size.y, 60.0f);
    renderer_->drawText(s, {{0, 0}, {600, 100}}, 1.0f, nullptr);
    Picture picture = finish();
    auto [first, last] = inkColumns(picture, 590, 690);
    ASSERT_GE(first, 0);
    EXPECT_NEAR(first, 60, 4);
    EXPECT_NEAR(last - first, size.x, 6.0f);
}

TEST_F(TextRendering, WrapsKoreanToTheWidth)
{
    TextStyle s = style("통신 상태를 확인해주세요. 공장인수 수익이 제한될 수 있습니다.", 30);
    Vec2 one = renderer_->measureText(s, 0.0f);
    Vec2 wrapped = renderer_->measureText(s, 300.0f);
    EXPECT_GT(one.x, 300.0f);
    EXPECT_LE(wrapped.x, 300.0f);
    // Lines come in whole numbers, so 2.5 times the height of one line means at least three lines.
    // In the same way the 3.5 below means at least four.
    EXPECT_GE(wrapped.y, one.y * 2.5f);
    // A single word longer than the line breaks between syllables.
    Vec2 word = renderer_->measureText(style("가나다라마바사아자차카타파하", 30), 100.0f);
    EXPECT_LE(word.x, 100.0f);
    EXPECT_GE(word.y, one.y * 3.5f);
}

TEST_F(TextRendering, LineBreaksAndSizeTagsGrowTheBlock)
{
    Vec2 one = renderer_->measureText(style("가"), 0.0f);
    Vec2 two = renderer_->measureText(style("가\n나"), 0.0f);
    // The tag doubles the 40 that style() sets, so width and height should both nearly double; 1.8
    // leaves room for rounding in the font's metrics.
    Vec2 big = renderer_->measureText(style("<size=80>가</size>"), 0.0f);
    Vec2 spaced = renderer_->measureText(
        [] {
            auto s = style("가\n나");
            s.lineSpacing = 2.0f;
            return s;
        }(),
        0.0f);
    EXPECT_GT(two.y, one.y * 1.8f);
    EXPECT_GT(big.y, one.y * 1.8f);
    EXPECT_GT(big.x, one.x * 1.8f);
    EXPECT_GT(spaced.y, two.y * 1.3f);
    // Bold must leave the line height alone, hence the exact comparison.
    EXPECT_EQ(renderer_->measureText(style("<b>가</b>"), 0.0f).y, one.y);
}

TEST_F(TextRendering, AlignmentPlacesTheBlock)
{
    // Three texts in rects 600 wide from pixel 60, on separate bands.
    renderer_->drawText(style("가나", 40, TextAlign::TopLeft), {{0, 400}, {600, 100}}, 1.0f, nullptr);
    renderer_->drawText(style("가나", 40, TextAlign::Top), {{0, 200}, {600, 100}}, 1.0f, nullptr);
    renderer_->drawText(style("가나", 40, TextAlign::BottomRight), {{0, 0}, {600, 100}}, 1.0f, nullptr);
    Picture picture = finish();
    // The rect centres at y 400, 200 and 0 fall on rows 240, 440 and 640. Going 50 rows either way
    // gives the bands 190-290, 390-490 and 590-690.
    auto left = inkColumns(picture, 190, 290);
    auto centre = inkColumns(picture, 390, 490);
    auto right = inkColumns(picture, 590, 690);
    EXPECT_NEAR(left.first, 60, 4);
    EXPECT_NEAR((centre.first + centre.second) / 2, 360, 4);
    EXPECT_NEAR(right.second, 660, 4);
    // Top sits at the rect's top, bottom at its bottom.
    EXPECT_GT(picture.countDiffering(60, 190, 660, 215, PAPER), 0);
    // The line must be over within 60 rows of the rect's top. One centred vertically would
    // straddle row 240 instead. The two checks below mirror this for the bottom.
    EXPECT_EQ(picture.countDiffering(60, 250, 660, 290, PAPER), 0);
    EXPECT_EQ(picture.countDiffering(60, 590, 660, 630, PAPER), 0);
    EXPECT_GT(picture.countDiffering(60, 660, 660, 690, PAPER), 0);
}

TEST_F(TextRendering, ColourTagsColourTheirRun)
{
    renderer_->drawText(style("가 <color=#FF0000FF>나</color>", 60), {{0, 0}, {600, 200}}, 1.0f, nullptr);
    Picture picture = finish();
    int red = 0;
    int dark = 0;
    for (int y = 540; y < 740; ++y)
        for (int x = 60; x < 660; ++x) {
            // Edge pixels blended well towards the paper fall in neither count, so both totals
            // stand for solid glyph bodies. The ink's channels are 20, below the limit of 60.
            Color c = picture.at(x, y);
            red += c.r > 200 && c.g < 60 && c.b < 60;
            dark += c.r < 60 && c.g < 60 && c.b < 60;
        }
    EXPECT_GT(red, 100);
    EXPECT_GT(dark, 100);
}

TEST_F(TextRendering, AlphaZeroAndClipDrawNothing)
{
    renderer_->drawText(style("가나다"), {{0, 0}, {400, 100}}, 0.0f, nullptr);
    // This clip covers rows 90 to 190, clear of the text's rows 590 to 690, so none of the text
    // may remain.
    Rect elsewhere{{0, 500}, {100, 100}};
    renderer_->drawText(style("가나다"), {{0, 0}, {400, 100}}, 1.0f, &elsewhere);
    Picture picture = finish();
    EXPECT_EQ(picture.countDiffering(0, 0, 720, 1280, PAPER), 0);
}

TEST_F(TextRendering, EachTextIsRenderedOnceWhileUnchanged)
{
    TextStyle label = style("골드 1,000");
    Rect rect{{0, 0}, {400, 100}};
    // Three frames of the same text share one texture. Afterwards a changed digit costs a second
    // one, but drawing that new text again at another place and at alpha 0.5 costs nothing:
    // neither position nor alpha makes a block a different one.
    for (int frame = 0; frame < 3; ++frame) {
        renderer_->beginFrame(PAPER);
        renderer_->drawText(label, rect, 1.0f, nullptr);
        renderer_->endFrame();
    }
    EXPECT_EQ(renderer_->textTexturesRendered(), 1u);
    label.text = "골드 1,001";
    renderer_->drawText(label, rect, 1.0f, nullptr);
    renderer_->drawText(label, {{0, 100}, {400, 100}}, 0.5f, nullptr);
    EXPECT_EQ(renderer_->textTexturesRendered(), 2u);
    // A different width may wrap differently, so it is a block of its own.
    renderer_->drawText(label, {{0, 0}, {300, 100}}, 1.0f, nullptr);
    EXPECT_EQ(renderer_->textTexturesRendered(), 3u);
}

// Widgets in a scene drawn by the real renderer, one pixel per layout unit.
class TextWidgetRendering : public SceneFixture {
protected:
    // No frame is begun here, unlike in TextRendering, because draw() hands the renderer and the
    // paper colour to scene.render.
    void SetUp() override
    {
        sdltest::useDummyDrivers();
        renderer_ = SdlRenderer::createOffscreen(720, 1280, 1280.0f);
        ASSERT_TRUE(renderer_);
    }

    // A best-fit label in the HUD gold counter's box.
    Text* goldCounter(const std::string& text, float y)
    {
        GameObject* object = scene.createRoot("text_Gold");
        object->setLocalPosition({0.0f, y});
        object->setSize({140.0f, 70.0f});
        auto* label = object->addComponent<Text>(style(text, 28, TextAlign::Right));
        label->setBestFit(true);
        return label;
    }

    Picture draw()
    {
        scene.render(*renderer_, PAPER);
        std::string path = dir_.file("widgets.png");
        EXPECT_TRUE(renderer_->writePng(path));
        return Picture(path);
    }

    // Topmost and bottommost inked rows of a band of rows; -1 when blank.
    static std::pair<int, int> inkRows(const Picture& picture, int y0, int y1)
    {
        int first = -1;
        int last = -1;
        for (int y = y0; y < y1; ++y)
            if (picture.countDiffering(0, y, picture.width(), y + 1, PAPER) > 0) {
                if (first < 0)
                    first = y;
                last = y;
            }
        return {first, last};
    }

    sdltest::TempDir dir_;
    std::unique_ptr<SdlRenderer> renderer_;
};

TEST_F(TextWidgetRendering, ThirteenDigitGoldShrinksOntoOneLineInsideItsBox)
{
    // Boxes from pixel 290 to 430; the short number's rows 405-475, the long one's 605-675.
    goldCounter("1,234", 200.0f);
    Text* gold = goldCounter("1,234,567,890,123", 0.0f);
    // Asks for the fitted size directly, with the widget's own style and box, so a wrong size
    // shows up separately from wrong drawing.
    int fitted = Text::fitFontSize(*renderer_, gold->style(), {140.0f, 70.0f});
    EXPECT_LT(fitted, 28);
    EXPECT_GE(fitted, 14);
    Picture picture = draw();

    auto shortRows = inkRows(picture, 400, 480);
    auto longRows = inkRows(picture, 600, 680);
    ASSERT_GE(shortRows.first, 0);
    ASSERT_GE(longRows.first, 0);
    EXPECT_LT(longRows.second - longRows.first, shortRows.second - shortRows.first)
        << "one line of smaller digits, where wrapping would have made two lines of full-size ones";
    EXPECT_EQ(picture.countDiffering(0, 480, 720, 600, PAPER), 0);
    auto [first, last] = inkColumns(picture, 600, 680);
    EXPECT_GE(first, 290);
    EXPECT_LE(last, 431);
    EXPECT_GT(last - first, 100) << "shrunk only as far as needed";
}

// In the real font the HUD's counters (136 and 104 wide at 28) show every gold up to the largest at a
// readable size, in the widest form that allows it.
TEST_F(TextWidgetRendering, HudCountersShowEveryGoldReadably)
{
    TextStyle style;
    style.fontSize = 28;
    style.bestFit = true;
    for (Vec2 box : {Vec2{136.0f, 70.0f}, Vec2{104.0f, 70.0f}})
        for (int64_t gold : {int64_t{999'999}, int64_t{18'271'045'134}, int64_t{47'000'000'000},
                             int64_t{1'234'567'890'123'456}, std::numeric_limits<int64_t>::max()}) {
            std::vector<std::string> forms = Format::forms("{0:N0}", gold);
            // A lower index is a wider form. The chosen one must reach the readable size, and its
            // next wider neighbour, if there is one, must miss it; together these show that no
            // needless shortening took place.
            std::size_t chosen = Text::chooseForm(*renderer_, style, forms, box);
            style.text = forms[chosen];
            EXPECT_GE(Text::fitFontSize(*renderer_, style, box), Text::READABLE_NUMBER_SIZE)
                << style.text << " in " << box.x;
            if (chosen > 0) {
                style.text = forms[chosen - 1];
                EXPECT_LT(Text::fitFontSize(*renderer_, style, box), Text::READABLE_NUMBER_SIZE)
                    << "the wider " << style.text << " would have been readable";
            }
        }
}

// A wrapping sentence keeps its size and takes the widest form whose lines fit its box: in a toast
// (580 × 100 at 28) even the largest gold stays grouped; a smaller box takes the Korean units.
TEST_F(TextWidgetRendering, SentencesTakeTheWidestFormWhoseLinesFit)
{
    TextStyle style;
    style.fontSize = 28;
    const std::vector<std::string> forms =
        Format::forms("공장인수 수익금 {0:N0}골드를 획득하였습니다.", std::numeric_limits<int64_t>::max());
    EXPECT_EQ(Text::chooseForm(*renderer_, style, forms, {580.0f, 100.0f}), 0u);
    for (Vec2 box : {Vec2{580.0f, 100.0f}, Vec2{400.0f, 100.0f}, Vec2{300.0f, 100.0f}, Vec2{580.0f, 40.0f}}) {
        const std::size_t chosen = Text::chooseForm(*renderer_, style, forms, box);
        style.text = forms[chosen];
        const Vec2 need = renderer_->measureText(style, box.x);
        // The last form has nothing shorter to fall back on and may be chosen even when it does
        // not fit, so the fit is checked only for the forms before it. The 0.01 absorbs float
        // rounding.
        if (chosen + 1 < forms.size()) {
            EXPECT_TRUE(need.x <= box.x + 0.01f && need.y <= box.y + 0.01f) << style.text << " in " << box.x;
        }
        if (chosen > 0) {
            style.text = forms[chosen - 1];
            const Vec2 wider = renderer_->measureText(style, box.x);
            EXPECT_TRUE(wider.x > box.x + 0.01f || wider.y > box.y + 0.01f)
                << "the wider " << style.text << " would have fitted " << box.x;
        }
    }
    style.text = forms[0];
    EXPECT_GT(renderer_->measureText(style, 300.0f).y, 100.0f) << "the narrow box does make the grouped form too tall";
}

TEST_F(TextWidgetRendering, BestFitTextsAreRenderedOnceAndNeverWrapped)
{
    Text* gold = goldCounter("1,234,567,890,123", 0.0f);
    draw();
    // Later counts are compared with this one, so the test does not depend on how many textures
    // the first draw needed. Three unchanged frames must add none, and one changed digit exactly
    // one.
    std::size_t rendered = renderer_->textTexturesRendered();
    for (int frame = 0; frame < 3; ++frame)
        scene.render(*renderer_, PAPER);
    EXPECT_EQ(renderer_->textTexturesRendered(), rendered);
    gold->setText("1,234,567,890,124");
    scene.render(*renderer_, PAPER);
    EXPECT_EQ(renderer_->textTexturesRendered(), rendered + 1);

    // Even at its minimum in too narrow a box, a best-fit text keeps to one line.
    EXPECT_EQ(renderer_->measureText(gold->style(), 60.0f), renderer_->measureText(gold->style(), 0.0f));
}

TEST(TextCache, EvictsTheLeastRecentlyUsed)
{
    SdlTextCache cache(2);
    TextKey a{style("a"), 0, 1};
    TextKey b{style("b"), 0, 1};
    TextKey c{style("c"), 0, 1};
    cache.insert(a, {1, 1, nullptr});
    cache.insert(b, {2, 2, nullptr});
    // This lookup is a step of the test as well as a check: it makes a the more recently used
    // entry, so inserting c into the full cache of two drops b. Without it a would be the oldest
    // and would go instead.
    ASSERT_NE(cache.find(a), nullptr);
    cache.insert(c, {3, 3, nullptr});
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_NE(cache.find(a), nullptr);
    EXPECT_EQ(cache.find(b), nullptr);
    EXPECT_EQ(cache.find(c)->width, 3);
    TextKey wider = a;
    // The same text under another wrap width is a different key, so it must miss although a itself
    // is cached.
    wider.wrapWidth = 100;
    EXPECT_EQ(cache.find(wider), nullptr);
}

}
