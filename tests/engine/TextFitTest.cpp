/*
 * Checks how a text picks its font size and, for a number, its written form, so that it fits its
 * box. Text::fitFontSize finds the largest whole size that fits, and Text::chooseForm finds the
 * first form that fits at a readable size. The plain tests call these two directly with a
 * recording renderer. The BestFitText tests go through a scene instead, and also check that a
 * drawn text measures again only when it has to.
 */
#include "engine/Format.h"
#include "engine/Text.h"
#include "support/RecordingRenderer.h"
#include "support/SceneFixture.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace {

// The recording renderer's sizes plus a fixed margin on every width, so widths no longer scale in
// proportion to the font size and a proportional estimate lands beside the answer. Counts measures.
class MarginRenderer : public RecordingRenderer {
public:
    explicit MarginRenderer(float margin = 0.0f) : margin_(margin) {}

    Vec2 measureText(const TextStyle& style, float width) override
    {
        ++measures;
        Vec2 size = RecordingRenderer::measureText(style, width);
        // The margin is added once per measure, whatever the font size. A negative one could push
        // a short text below zero: one byte at size 28 is 14 wide, and 14 - 20 would be -6.
        return {std::max(0.0f, size.x + margin_), size.y};
    }

    // Runs on through a test without a reset, so tests compare it with an earlier reading.
    int measures = 0;

private:
    float margin_;
};

TextStyle fitStyle(std::string text, int fontSize, int minFontSize = TextStyle::DEFAULT_MIN_FONT_SIZE)
{
    TextStyle style;
    style.text = std::move(text);
    style.fontSize = fontSize;
    style.bestFit = true;
    style.minFontSize = minFontSize;
    return style;
}

}

// The recording renderer makes a text (bytes × size / 2) wide and (lines × size) high.
TEST(TextFit, LargestSizeThatFitsTheBoxDownToTheMinimum)
{
    struct Case {
        const char* what;
        TextStyle style;
        Vec2 box;
        int expected;
    };
    // Touching the edge still fits: 10 bytes at size 28 are exactly 140 wide. With both sides
    // short the smaller limit counts: 8 bytes in 100 allow 25, but a height of 20 allows 20. Forty
    // digits in 100 would need size 5, so the minimum decides, unless the asked size is lower
    // still.
    const Case cases[] = {
        {"fits as it is", fitStyle("1,234", 28), {140, 70}, 28},
        {"fits exactly", fitStyle("1234567890", 28), {140, 70}, 28},
        {"13 digits in the gold box: 17 bytes need size <= 16.47", fitStyle("1,234,567,890,123", 28), {140, 70}, 16},
        {"three lines in 60 high", fitStyle("1\n2\n3", 28), {200, 60}, 20},
        {"width and height both short: the tighter wins", fitStyle("12345678", 30), {100, 20}, 20},
        {"stops at the minimum", fitStyle(std::string(40, '9'), 28), {100, 70}, 10},
        {"a minimum of its own", fitStyle(std::string(40, '9'), 28, 14), {100, 70}, 14},
        {"never grows to a minimum above its size", fitStyle(std::string(40, '9'), 12, 16), {100, 70}, 12},
        {"a side of 0 sets no limit", fitStyle(std::string(40, '9'), 28), {0, 70}, 28},
        {"only the width limits", fitStyle("1,234,567,890,123", 28), {140, 0}, 16},
    };
    for (const Case& c : cases) {
        RecordingRenderer renderer;
        EXPECT_EQ(Text::fitFontSize(renderer, c.style, c.box), c.expected) << c.what;
    }
}

TEST(TextFit, AnEstimateThatMissesIsCorrectedBothWays)
{
    // 17 bytes in 140: with 20 more width the answer is 14 (size 15 is 147.5 wide), with 20 less it
    // is 18 (size 19 is 141.5 wide); proportion alone would say 15 and 17.
    TextStyle style = fitStyle("1,234,567,890,123", 28);
    // At 14 the text is 17 × 7 + 20 = 139 wide and fits.
    MarginRenderer wider(20.0f);
    EXPECT_EQ(Text::fitFontSize(wider, style, {140, 70}), 14);
    // At 18 it is 17 × 9 - 20 = 133 wide and fits.
    MarginRenderer narrower(-20.0f);
    EXPECT_EQ(Text::fitFontSize(narrower, style, {140, 70}), 18);
}

namespace {
class BestFitText : public SceneFixture {
protected:
    Text* label(const std::string& text, Vec2 box)
    {
        GameObject* object = scene.createRoot("text_Gold");
        object->setSize(box);
        auto* widget = object->addComponent<Text>(text);
        widget->setFontSize(28);
        widget->setBestFit(true);
        return widget;
    }
    // Renders one frame and returns the style that reached the renderer, which carries the fitted
    // size, unlike the widget's own style. The reference points into the renderer's list, so read
    // it before the next call.
    const TextStyle& drawn()
    {
        scene.render(renderer, Color{});
        EXPECT_EQ(renderer.texts.size(), 1u);
        return renderer.texts.back().style;
    }

    MarginRenderer renderer;
};
}

TEST_F(BestFitText, DrawsTheFittedSizeAndAsksForNoWrapping)
{
    Text* text = label("1,234,567,890,123", {140, 70});
    const TextStyle& style = drawn();
    EXPECT_EQ(style.fontSize, 16);
    EXPECT_TRUE(style.bestFit) << "the renderer must keep a best-fit text on one line";
    EXPECT_EQ(text->style().fontSize, 28) << "the asked-for size stays, so a shorter text grows back";

    // Five bytes at 28 are 70 wide, so the full size fits again.
    text->setText("1,234");
    EXPECT_EQ(drawn().fontSize, 28);
}

TEST_F(BestFitText, MeasuresOnlyWhenTheTextSizeOrBoxChanges)
{
    Text* text = label("1,234,567,890,123", {140, 70});
    drawn();
    int afterFirst = renderer.measures;
    EXPECT_GT(afterFirst, 0);

    step(3);
    drawn();
    drawn();
    // Setting the text it already has must not count as a change.
    text->setText("1,234,567,890,123");
    text->setColor(Color{255, 255, 255, 255});
    text->setAlign(TextAlign::Right);
    const TextStyle& recoloured = drawn();
    EXPECT_EQ(renderer.measures, afterFirst) << "unchanged frames, the same text, colour and alignment measure nothing";
    EXPECT_EQ(recoloured.color, (Color{255, 255, 255, 255}));
    EXPECT_EQ(recoloured.align, TextAlign::Right);
    EXPECT_EQ(recoloured.fontSize, 16);

    // Just as long as the text before, so the fitted size would be the same, but other characters
    // can have another width and must be measured.
    text->setText("1,234,567,890,124");
    drawn();
    EXPECT_GT(renderer.measures, afterFirst);

    int afterText = renderer.measures;
    // The answer stays 16, as the box still sets the limit, but it has to be worked out again from
    // the new upper bound.
    text->setFontSize(24);
    EXPECT_EQ(drawn().fontSize, 16);
    EXPECT_GT(renderer.measures, afterText);

    int afterSize = renderer.measures;
    // At 24 the text is 17 × 12 = 204 wide and fits in 280. Size 28 would fit too, but the asked
    // size is the ceiling.
    text->gameObject().setSize({280, 70});
    EXPECT_EQ(drawn().fontSize, 24);
    EXPECT_GT(renderer.measures, afterSize);
}

TEST_F(BestFitText, PlainTextsAreNeitherMeasuredNorShrunk)
{
    // At 28 this text is 238 wide, well over the box, and is still drawn at 28.
    Text* text = label("1,234,567,890,123", {140, 70});
    text->setBestFit(false);
    const TextStyle& style = drawn();
    EXPECT_EQ(style.fontSize, 28);
    EXPECT_FALSE(style.bestFit);
    EXPECT_EQ(renderer.measures, 0);
}

// The largest gold in the recording renderer's sizes: 25 bytes grouped, 15 in two units, 8 short.
TEST(TextFit, ANumberShowsItsWidestFormThatStaysReadable)
{
    const std::vector<std::string> gold = Format::forms("{0:N0}", std::numeric_limits<int64_t>::max());
    struct Case {
        const char* what;
        std::vector<std::string> forms;
        int fontSize;
        Vec2 box;
        std::size_t expected;
    };
    // Forms are tried from the longest on, and the first to reach a readable size wins. In 250, 25
    // bytes fit at 20, which is enough. In 190 they fit only at 15, which is not, while 15 bytes
    // fit at 25. If no form gets there, the last is taken. An asked size of 12 lowers the bar to
    // 12, where 25 bytes need 150 of the 160.
    const Case cases[] = {
        {"grouped fits at full size", gold, 28, {400, 70}, 0},
        {"grouped fits at 20, still readable", gold, 28, {250, 70}, 0},
        {"grouped only at 15: two units at 25", gold, 28, {190, 70}, 1},
        {"two units only at 13: the short form at 25", gold, 28, {100, 70}, 2},
        {"nothing fits readably: the shortest anyway", gold, 28, {40, 70}, 2},
        {"a text asked smaller than readable keeps its own size as the bar", gold, 12, {160, 70}, 0},
        {"too low for a readable line: the shortest", gold, 28, {400, 12}, 2},
        {"a single form is the only choice", {"1,234"}, 28, {10, 10}, 0},
    };
    for (const Case& c : cases) {
        RecordingRenderer renderer;
        // The style's own text is left blank because the forms supply what is measured.
        EXPECT_EQ(Text::chooseForm(renderer, fitStyle("", c.fontSize), c.forms, c.box), c.expected) << c.what;
    }
}

TEST_F(BestFitText, DrawsTheChosenFormAndGoesBackToPlainText)
{
    Text* text = label("", {140, 70});
    // In 140 the grouped number would fit only at 11. The two units, 15 bytes, fit at 18, since
    // 280 / 15 is 18.67, and that is readable enough to win over the short form.
    text->setForms(Format::forms("{0:N0}", std::numeric_limits<int64_t>::max()));
    EXPECT_EQ(text->text(), "9,223,372,036,854,775,807") << "the text itself stays the grouped number";
    const TextStyle& style = drawn();
    EXPECT_EQ(style.text, "922경 3,372조");
    EXPECT_EQ(style.fontSize, 18);

    text->setForms(Format::forms("{0:N0}", int64_t{1'234}));
    EXPECT_EQ(drawn().text, "1,234");
    // setText drops the forms set before. Otherwise the same grouped number would be drawn in its
    // two units again.
    text->setText("9,223,372,036,854,775,807");
    EXPECT_EQ(drawn().text, "9,223,372,036,854,775,807") << "a plain text is drawn as written";
}
