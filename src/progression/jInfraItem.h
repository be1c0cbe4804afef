#pragma once
// One facility row: its level and effect now and next, and the gem and gold prices of the next level.
#include "data/InfraItemData.h"
#include "engine/Component.h"
#include "engine/Vec2.h"

#include <cstdint>

class Button;
class GameObject;
class Image;
class Text;

class jInfraItem : public Component {
public:
    // Width of the price area at the maximum level, where only the current effect is left.
    static constexpr float MAX_PRICE_BOX_WIDTH = 140.0f;

    // The prices of the upgrade from `level`, in single precision (power and product) and truncated toward
    // zero: L^2.5 × the gem base and L^10 × the gold base.
    static int32_t gemCostAt(int32_t level, int32_t upgradeGem);
    static int64_t goldCostAt(int32_t level, int32_t upgradeGold);
    // The effect at `level`.
    int32_t effectAt(int32_t level) const;

    // Scene references.
    Image* image_Icon = nullptr;
    Text* text_Title = nullptr;
    Text* text_Desc = nullptr;
    GameObject* transform_PriceBox = nullptr;
    GameObject* object_Arrow = nullptr;
    Text* text_CurrentValue = nullptr;
    Text* text_NextValue = nullptr;
    Button* button_Ugrade_Gem = nullptr;
    Text* text_UpgradeGem = nullptr;
    Button* button_Ugrade_Gold = nullptr;
    Text* text_UpgradeGold = nullptr;
    GameObject* object_UpgradeMax = nullptr;

    int32_t itemIndex = 0;
    InfraItemData currentData;
    int32_t cost_Gem = 0;
    int64_t cost_Gold = 0;

    void initInfraItem(int32_t index);
    void refreshInfraItem();
    int32_t level() const;
    bool isMaxLevel() const { return level() >= currentData.maxLevel; }

private:
    void showMaxLevel();
    void showUpgrade(int32_t level);

    Vec2 priceBoxPosition_;
    Vec2 priceBoxSize_;
};
