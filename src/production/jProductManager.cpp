/*
 * Runs the dough upgrade popup: it numbers the rows, refreshes groups and rows each time the popup
 * opens, and applies a paid upgrade. Levels live in jDataManager, and the rows read them from
 * there, so an upgrade changes the level first and then saves it, updates the price and redraws
 * the row. Reaching a maximum level also raises story events.
 */
#include "production/jProductManager.h"

#include "core/Numbered.h"
#include "core/jGameEvents.h"
#include "data/jDataManager.h"
#include "data/jUserData.h"
#include "engine/Animator.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/LayoutGroup.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "production/jProductItem.h"
#include "ui/jSoundManager.h"
#include "ui/jToast.h"

namespace {
// The story told when a dough first reaches its maximum level.
constexpr int32_t STORY_FIRST_MAX_DOUGH = 5;
constexpr int32_t STORY_MASTER_BAKER = 7;
}

Sequence jProductManager::initProduct()
{
    for (std::size_t position = 0; position < productItems.size(); ++position)
        productItems[position]->initProductItem(static_cast<int32_t>(position) + 1);
    initGroupTitles();
    co_await waitEndOfFrame();
}

void jProductManager::initGroupTitles()
{
    // Titles beyond the supply data keep the text they already have.
    for (std::size_t group = 0; group < text_ProductGroups.size(); ++group)
        if (group < jDataManager::supplyItemsData.size())
            text_ProductGroups[group]->setText(jDataManager::supplyItemsData[group].title);
}

bool jProductManager::isActive() const { return object_ProductPopup && object_ProductPopup->activeSelf(); }

void jProductManager::showProductUpgradePopup()
{
    refreshGroups();
    for (jProductItem* item : productItems)
        item->refreshProductItem();
    object_ProductPopup->setActive(true);
    // Last, because the refreshes above decide which groups and rows are active and so what has to
    // be laid out.
    layOutList();
}

void jProductManager::refreshGroups()
{
    // A group shows once its first dough has been made.
    for (std::size_t group = 0; group < object_ProductGroups.size(); ++group) {
        // With three doughs per group, group 0 looks at dough 1 and group 1 at dough 4.
        const int32_t firstDough = static_cast<int32_t>(group) * jDataManager::TABLES_PER_GROUP + 1;
        object_ProductGroups[group]->setActive(Numbered::valueOr(jDataManager::saleItemsLevel, firstDough, 0) > 0);
    }
}

void jProductManager::layOutList()
{
    // The groups first, so the list measures them at their new heights in the same frame.
    for (GameObject* group : object_ProductGroups)
        if (auto* layout = group->getComponent<LayoutGroup>())
            layout->layoutNow();
    if (!scroll_Products)
        return;
    if (auto* layout = scroll_Products->content()->getComponent<LayoutGroup>())
        layout->layoutNow();
    scroll_Products->scrollToTop();
}

void jProductManager::hideProductUpgradePopup()
{
    if (animation_TabButton)
        animation_TabButton->play("TabButton_Product_Animation_Idle");
    object_ProductPopup->setActive(false);
}

void jProductManager::clickedButton_Close()
{
    jSoundManager::playSFX("button");
    hideProductUpgradePopup();
}

void jProductManager::clickedButton_Upgrade(jProductItem& item)
{
    // Points into the shared level list and is read again for the toast, so nothing in between may
    // resize that list.
    int32_t* level = Numbered::find(jDataManager::saleItemsLevel, item.itemIndex);
    if (!level)
        return;
    jSoundManager::playSFX("upgrade");
    *level += 1;
    jUserData::instance()->setSaleItemsLevel(jDataManager::saleItemsLevel);
    // The receiver pays the new price from the next dough on.
    jDataManager::refreshSaleItemPrice(item.itemIndex);
    item.refreshProductItem();
    jToast::instance()->showToast(
        Format::format("{0}을(를) {1}레벨로 업그레이드 하였습니다.", item.currentData.title, *level), 3.0f);
    askStoriesAfterUpgrade(item);
}

void jProductManager::askStoriesAfterUpgrade(const jProductItem& item)
{
    // Reads the level from the shared list, so it sees the upgrade just made.
    if (!item.isMaxLevel())
        return;
    // Raised for each dough that reaches its maximum; nothing here remembers an earlier one.
    jGameEvents::storyAsked.raise(STORY_FIRST_MAX_DOUGH);
    // The comparison is strict: with the limit at 9, the tenth dough at its maximum is the first
    // to raise this story.
    if (maxLevelDoughCount() > MASTER_DOUGH_COUNT)
        jGameEvents::storyAsked.raise(STORY_MASTER_BAKER);
}

int32_t jProductManager::maxLevelDoughCount()
{
    int32_t count = 0;
    // Data and levels are matched by position, and a dough without a level row isn't counted.
    for (std::size_t position = 0; position < jDataManager::saleItemsData.size(); ++position)
        if (position < jDataManager::saleItemsLevel.size() &&
            jDataManager::saleItemsLevel[position] >= jDataManager::saleItemsData[position].maxLevel)
            ++count;
    return count;
}
