#pragma once
// One line of the table upgrade popup's state list: the line's name, its value at a level and a gauge.
#include "data/TableUpgradeData.h"
#include "engine/Component.h"

#include <cstdint>
#include <string>
#include <vector>

class Image;
class Slider;
class Text;

class jTableUpgradeState : public Component {
public:
    // Scene references, set by the popup's builder.
    Slider* slider_State = nullptr;
    Text* text_Title = nullptr;
    Text* text_Value = nullptr;
    // The gauge's fill, taken from the slider at set-up.
    Image* image_Gauge = nullptr;

    TableUpgradeData currentData;
    int32_t stateIndex = 0;

    // `index` is the line, 1-8.
    void initUpgradeState(int32_t index);
    void refreshUpgradeState(int32_t level);

    // The value line `line` shows at `level` in its number forms, with the bonuses of skills and pets in the
    // accent colour.
    static std::vector<std::string> valueForms(int32_t line, const TableUpgradeData& data, int32_t level);
};
