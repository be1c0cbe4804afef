#pragma once
// One row of the supply factory popup: locked, for takeover, owned with its level and earning, or at its maximum.
#include "data/SupplyFactoryData.h"
#include "engine/Component.h"

#include <cstdint>

class Button;
class GameObject;
class Image;
class Text;

class jSupplyFactoryItem : public Component {
public:
    // Scene references, set by the popup's builder.
    Image* image_Icon = nullptr;
    Text* text_Title = nullptr;
    Text* text_Value = nullptr;
    GameObject* object_Lock = nullptr;
    Text* text_LockDesc = nullptr;
    Button* button_Purchase = nullptr;
    GameObject* object_Upgrade = nullptr;
    Button* button_Upgrade = nullptr;

    int32_t itemIndex = 0;
    SupplyFactoryData factoryData;
    // Gold per minute with the secondment bonus, as the last earnings refresh worked it out.
    int64_t currentEarning = 0;

    void initSupplyFactoryItem(int32_t index, int32_t level);
    void refreshSupplyFactoryItem(int32_t level);
    // `earning` is per minute; the row shows it per hour.
    void setFactoryEarning(int64_t earning);

private:
    void showLocked(bool locked);
};
