#pragma once
// One upgrade box of the table upgrade popup: what a level of the line adds, the level and its price.
#include "data/TableData.h"
#include "data/TableUpgradeData.h"
#include "engine/Component.h"

#include <cstdint>
#include <string>
#include <vector>

class Button;
class GameObject;
class Text;
class jPriceButton;

class jTableUpgradeBox : public Component {
public:
    // Scene references, set by the popup's builder. text_Cost and button_Upgrade belong to price_Upgrade.
    Text* text_Title = nullptr;
    Text* text_Info = nullptr;
    Text* text_Cost = nullptr;
    Button* button_Upgrade = nullptr;
    jPriceButton* price_Upgrade = nullptr;
    // Shown instead of the button at the line's maximum level.
    GameObject* object_Max = nullptr;

    TableUpgradeData currentUpgradeData;
    TableData currentTableData;
    int64_t currentCost = 0;
    int32_t boxIndex = 0;

    // `index` is the line, 1-8.
    void initUpgradeBox(int32_t index);
    void setTableData(const TableData& data) { currentTableData = data; }
    void refreshUpgradeBox(int32_t level);

    // What one level of line `line` adds, in the unit of the increment, in its number forms.
    static std::vector<std::string> infoForms(int32_t line, const TableUpgradeData& data);
};
