/*
 * Keeps two numbers for each episode: itemIndex, which selects the script and the opened flag, and
 * storyIndex, which is only displayed. initStoryItem must come before refreshItem, which builds
 * its text from the stored title, condition and number.
 */
#include "story/jStoryItem.h"

#include "effects/jSpriteManager.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"

namespace {
// The pet episode came last but is told seventh; the four after it move one place down.
int32_t shownNumber(int32_t index)
{
    // Episode 7 is shown as 08, episode 10 as 11 and episode 11 as 07; a number outside 1 to 11 is
    // shown as 00.
    if (index >= 1 && index <= 6)
        return index;
    if (index >= 7 && index <= 10)
        return index + 1;
    if (index == 11)
        return 7;
    return 0;
}
}

void jStoryItem::initStoryItem(int32_t index, std::string title, std::string info)
{
    itemIndex = index;
    currentTitle = std::move(title);
    currentInfo = std::move(info);
    storyIndex = shownNumber(index);
}

void jStoryItem::refreshItem(bool isOpened)
{
    isStoryOpened = isOpened;
    if (isOpened) {
        setBox(0, OPENED_BOX_WIDTH, OPENED_BOX_TINT);
        text_Title->setText(Format::format("<color=#FFF8E9FF>Episode {0:D2}</color>\n<size=32>{1}</size>", storyIndex,
                                           currentTitle));
    } else {
        // White resets the tint, so a row that was drawn as opened before does not keep the warm
        // colour.
        setBox(1, LOCKED_BOX_WIDTH, Color::rgb(0xFFFFFF));
        text_Title->setText(Format::format("Episode {0:D2}    <color=#AF9B79FF><size=25>{1}</size></color>",
                                           storyIndex, currentInfo));
    }
}

void jStoryItem::setBox(std::size_t sprite, float width, Color tint)
{
    if (!image_ItemBox)
        return;
    image_ItemBox->setColor(tint);
    if (const jSpriteManager* sprites = jSpriteManager::instance(); sprites && sprite < sprites->supplyBoxes.size())
        image_ItemBox->setSprite(sprites->supplyBoxes[sprite]);
    // Only the width differs between the two states; the height set in the scene is kept.
    GameObject& box = image_ItemBox->gameObject();
    box.setSize({width, box.size().y});
}
