#pragma once
// One row of the dough upgrade popup: a dough's level, its price now and next, and the upgrade button.
#include "data/SaleItemData.h"
#include "engine/Component.h"
#include "engine/Vec2.h"

#include <cstdint>

class GameObject;
class Image;
class Text;
class jPriceButton;

class jProductItem : public Component {
public:
    // Widths at the maximum level, where only the current price is left in the box.
    static constexpr float MAX_PRICE_BOX_WIDTH = 140.0f;
    static constexpr float MAX_CURRENT_PRICE_WIDTH = 94.0f;

    // The unit price at `level` and the cost of the upgrade from `level`, both in single precision and
    // truncated toward zero, as the dough prices have always been computed.
    static int64_t priceAt(int32_t level, int32_t initPrice);
    static int64_t upgradeCostAt(int32_t level, int32_t upgradeCost);

    // Scene references.
    Image* image_Icon = nullptr;
    Text* text_Title = nullptr;
    GameObject* transform_PriceBox = nullptr;
    GameObject* object_Arrow = nullptr;
    Text* text_CurrentPrice = nullptr;
    Text* text_NextPrice = nullptr;
    GameObject* object_Upgrade = nullptr;
    jPriceButton* button_Upgrade = nullptr;
    GameObject* object_UpgradeMax = nullptr;

    int32_t itemIndex = 0;
    SaleItemData currentData;
    int64_t upgradeCost = 0;

    void initProductItem(int32_t index);
    void refreshProductItem();
    int32_t level() const;
    bool isMaxLevel() const { return level() >= currentData.maxLevel; }

private:
    // Where the builder placed a piece, so narrowing it keeps its left edge.
    struct Place {
        GameObject* object = nullptr;
        Vec2 position;
        Vec2 size;
        void narrowTo(float width) const;
        void restore() const;
    };

    void showMaxLevel();
    void showUpgrade(int32_t level);

    Place priceBox_;
    Place currentPrice_;
};
