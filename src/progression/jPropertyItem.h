#pragma once
// One skill's row in the skill popup: its level and name, its effect sentence and the points its next upgrade costs.
#include "engine/Component.h"

#include <cstdint>
#include <string>

class Button;
class Image;
class PropertyData;
class Text;

class jPropertyItem : public Component {
public:
    // Scene references, set by the popup's builder.
    Text* text_Title = nullptr;
    Image* image_Icon = nullptr;
    Text* text_Info = nullptr;
    Text* text_Cost = nullptr;
    Button* button_Upgrade = nullptr;
    // 1-based skill number.
    int32_t itemIndex = 0;

    void initPropertyItem(int32_t index);
    void refreshPropertyItem();

    // The skill's data row; null when the data holds no row for it.
    [[nodiscard]] const PropertyData* data() const;
    [[nodiscard]] int32_t level() const;
    // The effect at `level`: nothing before the first upgrade.
    [[nodiscard]] int32_t effectAt(int32_t atLevel) const;
    // Points and minutes of the upgrade from the current level.
    [[nodiscard]] int32_t upgradeCost() const;
    [[nodiscard]] int32_t upgradeMinutes() const;
    // The effect sentence with `effect` in its place.
    [[nodiscard]] std::string infoText(const std::string& effect) const;
};
