/*
 * Shows the eight upgrade lines of one table and raises a line's level when its button is clicked.
 * Levels live in jDataManager::tableLevels, by table and then by line; the boxes and state
 * displays only show what they are given. An upgrade changes and saves the level there first, then
 * refreshes the displays, and finally hands the new level to the table. The popup must have been
 * shown for a table before an upgrade can take effect, since that sets currentTable.
 */
#include "production/jTableUpgradeManager.h"

#include "core/Numbered.h"
#include "core/jGameEvents.h"
#include "core/jUserDefine.h"
#include "data/jDataManager.h"
#include "data/jUserData.h"
#include "engine/Animator.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "production/jProductTable.h"
#include "production/jTableUpgradeBox.h"
#include "production/jTableUpgradeState.h"
#include "ui/jSoundManager.h"
#include "ui/jToast.h"
#include "ui/jTutorial.h"

namespace {
// The tutorial steps the popup takes part in.
constexpr int32_t TUTORIAL_POPUP_OPENED = 108;
constexpr int32_t TUTORIAL_SUPPLY_RAISED = 110;
constexpr int32_t RECYCLE_LINE = 6;
constexpr float DONE_TOAST_SECONDS = 3.0f;

int32_t levelOf(const jProductTable& table, int32_t line)
{
    // A table or line without a stored level counts as level 1.
    const std::vector<int32_t>* levels = Numbered::find(jDataManager::tableLevels, table.tableIndex);
    return levels ? Numbered::valueOr(*levels, line, int32_t{1}) : 1;
}
}

void jTableUpgradeManager::initTableUpgrade()
{
    for (std::size_t position = 0; position < LINES; ++position) {
        const auto line = static_cast<int32_t>(position) + 1;
        if (upgradeStats[position])
            upgradeStats[position]->initUpgradeState(line);
        if (upgradeBoxes[position])
            upgradeBoxes[position]->initUpgradeBox(line);
    }
}

void jTableUpgradeManager::showTableUpgradePopup(jProductTable& table)
{
    if (jUserDefine::IS_TUTORIAL && jUserDefine::TUTORIAL_INDEX == TUTORIAL_POPUP_OPENED)
        playStep_1_9();
    currentTable = &table;
    if (text_Title)
        text_Title->setText(
            Format::format("<color=#953f28ff>작업소 {0}</color> 직원을 업그레이드 해보세요.", table.tableIndex));
    if (scroll_UpgradeBox)
        scroll_UpgradeBox->scrollToTop();
    for (std::size_t position = 0; position < LINES; ++position) {
        const int32_t level = levelOf(table, static_cast<int32_t>(position) + 1);
        if (upgradeStats[position])
            upgradeStats[position]->refreshUpgradeState(level);
        if (jTableUpgradeBox* box = upgradeBoxes[position]) {
            // The table's data must reach the box before the refresh, which computes the cost from
            // it.
            box->setTableData(table.currentData);
            box->refreshUpgradeBox(level);
        }
    }
    if (object_TableUpgrade)
        object_TableUpgrade->setActive(true);
}

void jTableUpgradeManager::hideTableUpgradePopup()
{
    if (object_TableUpgrade)
        object_TableUpgrade->setActive(false);
}

bool jTableUpgradeManager::isActive() const { return object_TableUpgrade && object_TableUpgrade->activeSelf(); }

void jTableUpgradeManager::clickedButton_Close()
{
    jSoundManager::playSFX("button");
    hideTableUpgradePopup();
}

void jTableUpgradeManager::clickedButton_Upgrade(jTableUpgradeBox& box)
{
    jProductTable* table = currentTable;
    const int32_t line = box.boxIndex;
    // Points into the shared list rather than at a copy, so raising the level below changes the
    // stored value. No current table, or no entry for it, leaves the pointer null.
    std::vector<int32_t>* levels = table ? Numbered::find(jDataManager::tableLevels, table->tableIndex) : nullptr;
    int32_t* level = levels ? Numbered::find(*levels, line) : nullptr;
    // Ends before the sound and the save, so an unknown line or one already at its maximum changes
    // nothing.
    if (!level || *level >= box.currentUpgradeData.maxLevel)
        return;
    jSoundManager::playSFX("upgrade");
    *level += 1;
    // Saves all of the table's levels, not just the raised one.
    jUserData::instance()->setTableLevels(table->tableIndex, *levels);
    const int32_t newLevel = *level;

    box.refreshUpgradeBox(newLevel);
    // The state display is found by line number, as the click only brings the box; a missing one
    // is skipped.
    if (jTableUpgradeState* state = Numbered::valueOr(upgradeStats, line, static_cast<jTableUpgradeState*>(nullptr)))
        state->refreshUpgradeState(newLevel);
    table->refreshTableUpgradeButton();

    if (line == 1 && jUserDefine::IS_TUTORIAL && jUserDefine::TUTORIAL_INDEX == TUTORIAL_SUPPLY_RAISED)
        playStep_1_11();
    playFigure(figureOf(line));
    // The table gets the new level itself, not the step: going from 3 to 4 passes 4.
    applyUpgrade(*table, line, newLevel);
    if (jToast* toast = jToast::instance())
        toast->showToast(Format::format("{0} 업그레이드를 완료하였습니다.", box.currentUpgradeData.title),
                         DONE_TOAST_SECONDS);
    if (table->tableIndex == 1 && line == RECYCLE_LINE)
        initRecycle();
}

jTableUpgradeManager::Figure jTableUpgradeManager::figureOf(int32_t line)
{
    if (line <= 2)
        return Figure::Supply;
    if (line <= 6)
        return Figure::Production;
    return Figure::Sale;
}

void jTableUpgradeManager::applyUpgrade(jProductTable& table, int32_t line, int32_t level)
{
    // These numbers must match the line numbers of the upgrade data and boxes; an unknown line has
    // no effect on the table.
    switch (line) {
    case 1: table.addSupplyCount(level); break;
    case 2: table.addSupplyBoxCount(level); break;
    case 3: table.addProductStaff(level); break;
    case 4: table.minusProductTime(level); break;
    case 5: table.minusAutoCompleteTime(level); break;
    case 6: table.addRecycleRatio(level); break;
    case 7: table.addSaleCount(level); break;
    case 8: table.addSaleBoxCount(level); break;
    default: break;
    }
}

void jTableUpgradeManager::playFigure(Figure figure)
{
    // The enum's value is the index into the animators, so the two must keep the same order.
    if (Animator* animator = anim_Characters[static_cast<std::size_t>(figure)])
        animator->playDefault();
}

void jTableUpgradeManager::playStep_1_9() { jTutorial::instance()->playStep_1_9(); }

void jTableUpgradeManager::playStep_1_11() { jTutorial::instance()->playStep_1_11(); }

void jTableUpgradeManager::initRecycle() { jGameEvents::recycleOpened.raise(); }
