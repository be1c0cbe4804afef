// Paints every sprite, checks each list is complete, named and distinct, and renders a contact sheet to look at.
#include "effects/SpritePainter.h"
#include "effects/jSpriteManager.h"
#include "platform/sdl/SdlRenderer.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

namespace {

// Alpha is the last of a pixel's four bytes, so the scan starts at byte 3 and steps by 4. One
// pixel with any alpha is enough; a sprite without pixels counts as invisible.
bool hasVisiblePixel(const Sprite& sprite)
{
    for (std::size_t i = 3; i < sprite.pixels.size(); i += 4)
        if (sprite.pixels[i] > 0)
            return true;
    return false;
}

// Everything the store holds, lists first, then the named pictures.
std::vector<SpritePtr> allSprites(const jSpriteManager& store)
{
    std::vector<SpritePtr> all;
    for (const auto& list : store.lists())
        all.insert(all.end(), list.sprites->begin(), list.sprites->end());
    for (const auto& [name, sprite] : store.namedSprites)
        all.push_back(sprite);
    return all;
}

// Painting happens once for the whole suite, before its first test, and the tests share the
// result. Treat the store as read-only: a change made by one test would be seen by those that run
// after it.
class PaintedStore : public ::testing::Test {
protected:
    static void SetUpTestSuite() { SpritePainter::paintAll(store()); }
    static jSpriteManager& store()
    {
        static jSpriteManager instance;
        return instance;
    }
};

TEST_F(PaintedStore, EveryListHoldsOneSpritePerEntryNamedByItsPlace)
{
    const SpriteCounts counts;
    const std::map<std::string_view, int> expected{
        {"settingButtons", 2},
        {"supplyBoxes", 2},
        {"moneyIcons", 2},
        {"supplyItemIcons", counts.supplyItems},
        {"saleProductIcons", counts.saleProducts},
        {"tableGauges", 2},
        {"recycleItemIcons", counts.recycleKinds},
        {"exchangeItemIcons", counts.exchanges},
        {"fundItemIcons", counts.funds},
        {"interiorTiles", counts.tiles},
        {"interiorTables", counts.tableStyles},
        {"factoryRoundIcons", counts.supplyItems},
        {"factoryThumbNails", counts.supplyItems},
    };
    // A list added to the store fails here until it gets an entry in the table above.
    ASSERT_EQ(store().lists().size(), expected.size());
    for (const auto& list : store().lists()) {
        SCOPED_TRACE(std::string(list.name));
        ASSERT_TRUE(expected.contains(list.name));
        ASSERT_EQ(static_cast<int>(list.sprites->size()), expected.at(list.name));
        for (std::size_t i = 0; i < list.sprites->size(); ++i) {
            ASSERT_TRUE(list.sprites->at(i));
            // Numbering starts at zero, so the two money icons must be moneyIcons_0 and
            // moneyIcons_1.
            EXPECT_EQ(list.sprites->at(i)->name, std::string(list.name) + "_" + std::to_string(i));
        }
    }
}

TEST_F(PaintedStore, EverySpriteIsVisibleWellFormedAndUnlikeTheOthers)
{
    std::set<std::vector<uint8_t>> seen;
    std::set<std::string> names;
    for (const SpritePtr& sprite : allSprites(store())) {
        SCOPED_TRACE(sprite->name);
        EXPECT_GE(std::min(sprite->width, sprite->height), 24);
        EXPECT_LE(std::max(sprite->width, sprite->height), 256);
        ASSERT_EQ(sprite->pixels.size(), static_cast<std::size_t>(sprite->width * sprite->height * 4));
        EXPECT_TRUE(hasVisiblePixel(*sprite));
        // The border is taken from both sides and must leave a middle: a sprite 24 pixels across
        // may have a border of 11, but not 12.
        EXPECT_LT(sprite->border * 2, std::min(sprite->width, sprite->height));
        std::vector<uint8_t> pixels(sprite->pixels.data(), sprite->pixels.data() + sprite->pixels.size());
        // The set compares whole pictures byte by byte, and insert reports false when an equal one
        // is already there. Width and height take no part in the comparison.
        EXPECT_TRUE(seen.insert(std::move(pixels)).second) << "paints the same picture as another sprite";
        EXPECT_TRUE(names.insert(sprite->name).second) << "name used twice";
    }
}

TEST_F(PaintedStore, NamedPicturesAreStoredAndPaintedAloneByName)
{
    for (const std::string& name : SpritePainter::pictureNames()) {
        SCOPED_TRACE(name);
        SpritePtr stored = store().named(name);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->name, name);
        SpritePtr fresh = SpritePainter::paint(name);
        ASSERT_TRUE(fresh);
        // Painting one picture alone must give the same bytes as painting it among all the others,
        // so a painter may not depend on what was drawn before it or on unseeded chance.
        EXPECT_EQ(fresh->pixels, stored->pixels);
    }
    // The loop shows that each listed name is stored; equal counts then rule out stored pictures
    // the list does not mention.
    EXPECT_EQ(store().namedSprites.size(), SpritePainter::pictureNames().size());
    EXPECT_FALSE(SpritePainter::paint("no_such_picture"));
    EXPECT_FALSE(store().named("no_such_picture"));
}

TEST_F(PaintedStore, ListsFollowTheCountsAskedFor)
{
    jSpriteManager small;
    SpriteCounts counts;
    // One count drives three lists: the supply icons, the round factory icons and the factory
    // thumbnails.
    counts.supplyItems = 2;
    counts.saleProducts = 5;
    counts.funds = 1;
    SpritePainter::paintAll(small, counts);
    EXPECT_EQ(small.supplyItemIcons.size(), 2u);
    EXPECT_EQ(small.factoryRoundIcons.size(), 2u);
    EXPECT_EQ(small.factoryThumbNails.size(), 2u);
    EXPECT_EQ(small.saleProductIcons.size(), 5u);
    EXPECT_EQ(small.fundItemIcons.size(), 1u);
}

// The sheet is for looking at: every list in a row of its own on the game's cream floor colour.
TEST_F(PaintedStore, ContactSheetRendersToPng)
{
    // The dummy driver needs no display. The final 0 keeps a driver already set in the
    // environment.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    constexpr float CELL = 72.0f;
    constexpr int COLUMNS = 10;
    std::vector<std::pair<std::string, std::vector<SpritePtr>>> rows;
    for (const auto& list : store().lists())
        rows.emplace_back(std::string(list.name), *list.sprites);
    std::vector<SpritePtr> named;
    for (const std::string& name : SpritePainter::pictureNames())
        named.push_back(store().named(name));
    rows.emplace_back("named", named);

    int lines = 0;
    // Division rounded up: 10 sprites take one line, 11 take two, and an empty list takes none.
    for (const auto& row : rows)
        lines += (static_cast<int>(row.second.size()) + COLUMNS - 1) / COLUMNS;
    // Each line is a cell high, each title takes 16 units, and the last 16 are split into margins
    // of 8 above and below.
    const float layoutHeight = static_cast<float>(lines) * CELL + static_cast<float>(rows.size()) * 16.0f + 16.0f;
    // The picture has two pixels per layout unit, so 1440 pixels make 720 units, exactly ten cells
    // of 72.
    auto renderer = SdlRenderer::createOffscreen(1440, static_cast<int>(layoutHeight * 2.0f), layoutHeight);
    ASSERT_TRUE(renderer);
    renderer->beginFrame(Color::rgb(0xEBD9BC));

    // The origin is the middle of the sheet and y grows upwards, so drawing starts near the top
    // edge and top shrinks from row to row.
    float top = layoutHeight * 0.5f - 8.0f;
    for (const auto& [title, sprites] : rows) {
        TextStyle label;
        label.text = title;
        label.fontSize = 12;
        label.align = TextAlign::Left;
        renderer->drawText(label, {{0.0f, top - 7.0f}, {700.0f, 14.0f}}, 1.0f, nullptr);
        top -= 16.0f;
        for (std::size_t i = 0; i < sprites.size(); ++i) {
            const Sprite& sprite = *sprites[i];
            int column = static_cast<int>(i) % COLUMNS;
            if (column == 0 && i > 0)
                top -= CELL;
            // Half a sprite pixel per unit, so 128-pixel icons show pixel for pixel; nine-slices drawn wide.
            float w = static_cast<float>(sprite.width) * 0.5f;
            float h = static_cast<float>(sprite.height) * 0.5f;
            // Shrinks but never enlarges. A 256 by 128 sprite starts as 128 by 64 units and ends
            // as 66 by 33, which leaves 3 units free on each side of its cell.
            float fit = std::min(1.0f, std::min(66.0f / w, 66.0f / h));
            w *= fit;
            h *= fit;
            // Set after the fit, so only the width is stretched and the height keeps its scale.
            if (sprite.border > 0)
                w = 66.0f;
            // Column centres run from -324 for the first to 324 for the last.
            Vec2 centre{-360.0f + CELL * (static_cast<float>(column) + 0.5f), top - CELL * 0.5f};
            renderer->drawImage(&sprite, {centre, {w, h}}, Color{}, {}, nullptr);
        }
        // The loop moves down only between lines, so the last line's height is taken off here. An
        // empty list got no line in the height above and takes none here.
        if (!sprites.empty())
            top -= CELL;
    }
    renderer->endFrame();
    const auto path = std::filesystem::path(DF_TOOLS_DIR).parent_path() / "contact_sheet.png";
    EXPECT_TRUE(renderer->writePng(path.string()));
    // The renderer goes first, while SDL is still running, because SDL_Quit shuts down what it
    // draws with.
    renderer.reset();
    SDL_Quit();
}

}
