/*
 * Turns a box that touches the receiver's trigger into gold. The cell holding the box gives the
 * dough and the count, and addSaleBox runs them as a timed sequence: the flight first, then one
 * payment per dough. The flying box and the gold texts are only decoration, as payOneDough credits
 * the gold whether or not their templates are set.
 */
#include "production/jConveyorReceiver.h"

#include "core/Numbered.h"
#include "data/jDataManager.h"
#include "effects/jSlerpItem.h"
#include "engine/BoxCollider.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "production/ProductionSprites.h"
#include "production/jConveyorCell.h"

#include <string>

void jConveyorReceiver::onTriggerEnter2D(BoxCollider& other)
{
    GameObject& box = other.gameObject();
    if (box.tag() != jConveyorCell::ITEM_TAG)
        return;
    // Index and count belong to the box's parent and go into the sequence by value, so later
    // changes to the cell don't alter this payment.
    GameObject* holder = box.parent();
    if (auto* cell = holder ? holder->getComponent<jConveyorCell>() : nullptr)
        startSequence(addSaleBox(cell->itemIndex, cell->itemCount));
    // The cell stays closed until its segment goes back to the bottom, so the box is paid only once.
    box.setActive(false);
}

Sequence jConveyorReceiver::addSaleBox(int32_t index, int32_t count)
{
    if (!hasPrice(index)) {
        Log::warning("A box of dough " + std::to_string(index) + " reached the receiver; no such dough is sold");
        co_return;
    }
    flySaleBox(index);
    co_await waitSeconds(SALE_BOX_FLIGHT_TIME);
    // Three doughs are paid about 1.2, 1.5 and 1.8 seconds after the box takes off, as
    // GOLD_INTERVAL follows each payment.
    for (int32_t i = 0; i < count; ++i) {
        // Read now, so a price change during the flight is paid at its new value.
        payOneDough(unitPrice(index));
        co_await waitSeconds(GOLD_INTERVAL);
    }
}

void jConveyorReceiver::flySaleBox(int32_t index)
{
    if (!saleBoxPrefab || !sunriseObject || !sunsetObject)
        return;
    GameObject* box = scene().instantiate(saleBoxPrefab, {}, sunsetObject);
    if (!box)
        return;
    // The box hangs under the end point, so its world position is set to the start before the arc
    // begins.
    box->setWorldPosition(sunriseObject->worldPosition());
    auto* slerp = box->getComponent<jSlerpItem>();
    if (!slerp) {
        Log::warning("The sale box template has no arc mover; it is removed at once");
        scene().destroy(box);
        return;
    }
    ProductionSprites::show(slerp->image_item, ProductionSprites::saleProduct(index));
    slerp->setSlerp(sunriseObject, sunsetObject, SALE_BOX_FLIGHT_TIME, SALE_BOX_CENTER_FACTOR);
}

void jConveyorReceiver::payOneDough(int64_t price)
{
    if (goldPrefab && sunsetObject) {
        if (GameObject* gold = scene().instantiate(goldPrefab, {}, sunsetObject)) {
            if (auto* text = gold->getComponentInChildren<Text>(true))
                text->setForms(Format::forms("+{0:N0}", price));
            scene().destroy(gold, GOLD_FLOAT_LIFETIME);
        }
    }
    jDataManager::addUserGold(price, true);
}

bool jConveyorReceiver::hasPrice(int32_t index) { return Numbered::contains(jDataManager::saleItemsPrice, index); }

int64_t jConveyorReceiver::unitPrice(int32_t index) { return jDataManager::saleItemsPrice[Numbered::position(index)]; }
