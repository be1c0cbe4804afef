#pragma once
// One offer of the recycling exchange: what it gives and the recycle items of each kind it takes.
#include "engine/Component.h"

#include <array>
#include <cstdint>

class Button;
class Image;
class RecycleExchangeData;
class Text;
class jRecycleCostItem;

class jExchangeItem : public Component {
public:
    // The offers, in the order of the exchange table.
    static constexpr int32_t EXCHANGE_SUPPLY = 1;
    static constexpr int32_t EXCHANGE_PRODUCT = 2;
    static constexpr int32_t EXCHANGE_SALE = 3;
    static constexpr int32_t EXCHANGE_ALL = 4;
    static constexpr int32_t EXCHANGE_GOLD = 5;
    static constexpr int32_t EXCHANGE_EXP = 6;
    static constexpr int32_t EXCHANGE_GEM = 7;
    static constexpr int32_t EXCHANGE_COUNT = 7;
    static constexpr int32_t GEM_REWARD = 2;

    // Scene references, set by the scene builder.
    Text* text_Title = nullptr;
    Image* image_Icon = nullptr;
    Text* text_Info = nullptr;
    Button* button_Purchase = nullptr;
    // One line per recycle kind, kind 1 first.
    std::array<jRecycleCostItem*, 3> costItems{};

    std::array<int32_t, 3> recycleCosts{};
    const RecycleExchangeData* currentData = nullptr;
    // 1-based offer number.
    int32_t itemIndex = 0;

    void initExchangeItem(int32_t index);
    // Costs and rewards follow the tables bought and, for the gold offer, the items held.
    void refreshExchangeItem();
    bool isBuff() const { return itemIndex >= EXCHANGE_SUPPLY && itemIndex <= EXCHANGE_ALL; }

    // Experience of the experience offer and gold of the gold offer for `itemsSpent` items.
    static int32_t expReward();
    static int64_t goldReward(int64_t itemsSpent);

private:
    int32_t baseCount(std::size_t kind) const;
    void showCosts(bool showFree);
};
