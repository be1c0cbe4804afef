#pragma once
// The pet package row of the shop: buyable until the package is bought, then shown as bought.
#include "engine/Component.h"

class GameObject;

class jShopPetItem : public Component {
public:
    GameObject* object_NonPurchase = nullptr;
    GameObject* object_Purchased = nullptr;

    void setPurchased();
};
