#pragma once
// One recycle kind in the recycling popup: its name, picture and the count the player holds.
#include "engine/Component.h"

#include <cstdint>
#include <string>

class Animator;
class Image;
class Text;

class jRecycleItem : public Component {
public:
    static constexpr const char* CLIP_USE = "recycleItem_use";

    // Scene references, set by the scene builder.
    Text* text_Title = nullptr;
    Image* image_Icon = nullptr;
    Text* text_Count = nullptr;
    // The row's own pop, played when items of this kind are spent.
    Animator* anim_Use = nullptr;
    // 1-based recycle kind.
    int32_t itemIndex = 0;

    void initRecycleItem(int32_t index, const std::string& itemName);
    void refreshItemCount();
    void playUse();
};
