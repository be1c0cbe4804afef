#pragma once
// The receiver at the top of the sale conveyor: takes each arriving box, flies a sale box to the counter
// and pays every dough in it in gold.
#include "engine/Component.h"
#include "engine/Sequence.h"
#include "engine/Template.h"

#include <cstdint>

class GameObject;

class jConveyorReceiver : public Component {
public:
    static constexpr float SALE_BOX_FLIGHT_TIME = 1.2f;
    static constexpr float SALE_BOX_CENTER_FACTOR = 2.0f;
    static constexpr float GOLD_FLOAT_LIFETIME = 2.0f;
    static constexpr float GOLD_INTERVAL = 0.3f;

    // Start of the sale box flight, and its end (the counter).
    GameObject* sunriseObject = nullptr;
    GameObject* sunsetObject = nullptr;
    // A flying sale box carrying a jSlerpItem.
    Template saleBoxPrefab;
    // A floating gold text: a text widget among its children.
    Template goldPrefab;

    void onTriggerEnter2D(BoxCollider& other) override;
    // Flies the sale box, then pays `count` doughs of table `index` one after another.
    Sequence addSaleBox(int32_t index, int32_t count);

private:
    void flySaleBox(int32_t index);
    void payOneDough(int64_t price);
    static bool hasPrice(int32_t index);
    // Only for an index hasPrice accepts.
    static int64_t unitPrice(int32_t index);
};
