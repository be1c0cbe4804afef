/*
 * Shows the present value of one upgrade line as a text and a gauge. `initUpgradeState` copies the
 * line's data and takes the gauge image from the slider; `refreshUpgradeState` then works out the
 * value and the filled share from a level. Bonuses from outside the line are written beside the
 * value in colour, not added to it.
 */
#include "production/jTableUpgradeState.h"

#include "core/Numbered.h"
#include "core/jUserDefine.h"
#include "data/jDataManager.h"
#include "effects/jSpriteManager.h"
#include "engine/Format.h"
#include "engine/Image.h"
#include "engine/Slider.h"
#include "engine/Text.h"

#include <cmath>

namespace {
// The dog pet carries four more dough per sale trip.

SpritePtr gauge(bool full)
{
    const jSpriteManager* sprites = jSpriteManager::instance();
    const std::size_t position = full ? 1 : 0;
    // Position 1 holds the full gauge and 0 the other. On null the caller keeps the picture it
    // has.
    return sprites && position < sprites->tableGauges.size() ? sprites->tableGauges[position] : nullptr;
}

// Lines 1 and 7 carry "1~most": a carry of one at level 1 reads as plain 1.
std::vector<std::string> carryForms(float value, const std::string& info, int32_t level, int32_t bonus)
{
    // The bonus is tested before the level, so level 1 with a value of 1 and a bonus of 4 reads
    // 1~1(+4) and not plain 1.
    if (bonus > 0)
        return Format::forms("1~{0:N0}<color=#953f28ff>(+{1})</color>{2}", value, bonus, info);
    if (level <= 1)
        return Format::forms("1{0}", info);
    return Format::forms("1~{0:N0}{1}", value, info);
}
}

void jTableUpgradeState::initUpgradeState(int32_t index)
{
    stateIndex = index;
    if (const TableUpgradeData* data = Numbered::find(jDataManager::tableUpgradeData, index))
        currentData = *data;
    if (slider_State)
        image_Gauge = slider_State->fillImage();
    if (text_Title)
        text_Title->setText(currentData.title);
}

void jTableUpgradeState::refreshUpgradeState(int32_t level)
{
    if (text_Value)
        text_Value->setForms(valueForms(stateIndex, currentData, level));
    const bool full = level >= currentData.maxLevel;
    if (slider_State) {
        // Level 3 of 10 fills 0.3. A level at or past the maximum fills 1, and a maximum of 0 or
        // less never reaches the division.
        const float share = full || currentData.maxLevel <= 0
            ? 1.0f
            : static_cast<float>(level) / static_cast<float>(currentData.maxLevel);
        slider_State->setValueWithoutNotify(share);
    }
    if (image_Gauge)
        if (SpritePtr sprite = gauge(full))
            image_Gauge->setSprite(sprite);
}

std::vector<std::string> jTableUpgradeState::valueForms(int32_t line, const TableUpgradeData& data, int32_t level)
{
    // Level 1 is the starting value itself, hence level - 1: from 10 in steps of 5, level 3 gives
    // 20. A negative step lowers the value.
    const float value = data.initValue + data.intervalValue * static_cast<float>(level - 1);
    switch (line) {
    case 1: return carryForms(value, data.info, level, jUserDefine::ADD_SUPPLY_COUNT);
    case 4:
    case 5: return Format::forms("{0:N1}{1}", value, data.info);
    case 6:
        if (jUserDefine::ADD_RECYCLE_RATIO > 0)
            return Format::forms("{0:N0}<color=#953f28ff>(+{1})</color>{2}", value, jUserDefine::ADD_RECYCLE_RATIO,
                                 data.info);
        return Format::forms("{0:N0}{1}", value, data.info);
    // Without the dog the bonus is 0, which sends `carryForms` to its forms without a bonus.
    case 7: return carryForms(value, data.info, level, jUserDefine::PET_DOG ? jUserDefine::PET_DOG_SALE_BONUS : 0);
    default: return Format::forms("{0:N0}{1}", value, data.info);
    }
}
