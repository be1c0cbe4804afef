#pragma once
// A cell of a sale segment: empty and findable by a sale staff's look-ahead, or closed holding a box of dough.
#include "engine/Component.h"

#include <cstdint>

class BoxCollider;
class GameObject;
class Image;
class Text;

class jConveyorCell : public Component {
public:
    static constexpr const char* LAYER = "CONVEYORBELT";
    static constexpr const char* ITEM_TAG = "CONVEY_ITEM";

    // Scene references, set by the segment template. The collider is enabled only while the cell is empty.
    BoxCollider* collider_Cell = nullptr;
    // The box shown in a filled cell, tagged "CONVEY_ITEM" for the receiver.
    GameObject* object_Item = nullptr;
    Image* image_Icon = nullptr;
    // Optional.
    Text* text_Count = nullptr;
    // The dough's table number; 0 while empty.
    int32_t itemIndex = 0;
    int32_t itemCount = 0;

    // Drops `count` doughs of table `index` into the cell: shows the box and closes the cell.
    void addSaleItem(int32_t index, int32_t count);
    // The name the sale staff fills a cell by; the same as addSaleItem.
    void setItem(int32_t index, int32_t count) { addSaleItem(index, count); }
    // Opens the cell again and hides its box.
    void resetCell();
    [[nodiscard]] bool isEmpty() const { return itemIndex == 0; }
};
