#pragma once
// The statistics page: what the player has done and earned, and what the dough income is made of.
#include "engine/Component.h"

#include <cstddef>
#include <string>
#include <vector>

class GameObject;
class Text;

class jStatisticsManager : public Component {
public:
    // The page's rows, top to bottom; text_Values holds one value text per row in this order.
    enum Row {
        Row_PlayTime,
        Row_Doughs,
        Row_Taps,
        Row_GoldTotal,
        Row_GoldDough,
        Row_GoldFactory,
        Row_GoldOffline,
        Row_GoldMission,
        Row_GoldFund,
        Row_GoldRecycle,
        Row_GoldShop,
        Row_PriceFacility,
        Row_PriceSkill,
        Row_PriceFloor,
        Row_Booster,
        Row_DoughValue,
        Row_SpeedFacility,
        Row_SpeedStyle,
        Row_BuffSupply,
        Row_BuffProduct,
        Row_BuffSale,
        Row_TablesWorking,
        Row_Count,
    };

    // Scene references, set by the popup's builder.
    GameObject* object_StatisticsPopup = nullptr;
    std::vector<Text*> text_Values;

    void showStatisticsPopup();
    void hideStatisticsPopup();
    [[nodiscard]] bool isActive() const;
    void clickedButton_Close();
    // Fills every value from the counters and the income's multipliers as they are now.
    void refreshStatisticsPopup();

private:
    void setValue(Row row, std::vector<std::string> forms);
    void refreshRecords();
    void refreshGold();
    void refreshIncome();
    // While the page is open its numbers follow the game, once a second.
    Sequence playRefresh();
};
