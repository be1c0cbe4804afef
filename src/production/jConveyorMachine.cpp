/*
 * Keeps a conveyor of pooled segments running in an endless loop and lengthens it as tables are
 * added. The length follows from the table count and decides how many segments are made; a
 * sequence creates them while the conveyor stands still, then sets their limits and starts them.
 * Each segment reports back once past its limit and is put at the other end. The children of
 * transform_Mask must stay ordered from top to bottom, since creating, recycling and aligning all
 * take positions from that order. conveyorBeltList serves only for reaching every segment and for
 * counting them.
 */
#include "production/jConveyorMachine.h"

#include "core/jUserDefine.h"
#include "data/jDataManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "production/jConveyorBelt.h"

#include <algorithm>

namespace {
int32_t facilityEffect(std::size_t position)
{
    const auto& effects = jDataManager::infraItemsEffect;
    return position < effects.size() ? effects[position] : 0;
}

// Segments asked for but not made yet; whatever a stopped lengthening did not make is given back.
struct PendingBelts {
    int32_t& pending;
    int32_t left;
    // The whole count is added up front and taken off one by one. If 3 are asked for and the
    // sequence is dropped after 1, the destructor takes back the other 2.
    PendingBelts(int32_t& counter, int32_t count) : pending(counter), left(count) { pending += count; }
    ~PendingBelts() { pending -= left; }
    PendingBelts(const PendingBelts&) = delete;
    PendingBelts& operator=(const PendingBelts&) = delete;
    void made()
    {
        --left;
        --pending;
    }
};
}

// Zero tables count as one, giving initConveyorSize; three tables add addConveyorSize twice.
int32_t jConveyorMachine::conveyorSizeFor(int32_t tableCount) const
{
    return initConveyorSize + addConveyorSize * (std::max(tableCount, 1) - 1);
}

void jConveyorMachine::initConveyorMachine()
{
    conveyorBeltList.clear();
    refreshConveyorSize();
    // Only the speed value is set, as there are no segments to move yet; the sequence started
    // below applies it when it ends.
    refreshConveySpeed(false);
    // The division rounds down, so one extra segment covers the remainder and another the one
    // travelling past the end. A length of 1000 with segments of 300 gives 3 + 2 = 5, and any 4 of
    // them still cover the frame.
    runAddConveyorBelt(currentConveyorSize / conveyorBeltSize + 2);
}

void jConveyorMachine::addConveyorBelt()
{
    refreshConveyorSize();
    // Segments still being made by an earlier call count as existing; otherwise two quick calls
    // would both make them.
    int32_t existing = static_cast<int32_t>(conveyorBeltList.size()) + pendingBeltCount_;
    runAddConveyorBelt(currentConveyorSize / conveyorBeltSize - existing + 2);
}

void jConveyorMachine::refreshConveyorSize()
{
    currentConveyorSize = conveyorSizeFor(jDataManager::tableCount);
    setMachineHeight(static_cast<float>(currentConveyorSize));
}

// Changes the height with the top edge fixed, so the machine grows downwards. At y 0 and scale 1,
// going from 1000 to 1400 keeps the top at 500 and moves the centre to -200. The mask's world
// position is restored at the end, so the segments inside do not shift along.
void jConveyorMachine::setMachineHeight(float height)
{
    if (!transform_Machine)
        return;
    Vec2 maskWorld = transform_Mask ? transform_Mask->worldPosition() : Vec2{};
    Vec2 position = transform_Machine->localPosition();
    Vec2 size = transform_Machine->size();
    float scaleY = transform_Machine->localScale().y;
    float top = position.y + size.y * scaleY * 0.5f;
    transform_Machine->setSize({size.x, height});
    transform_Machine->setLocalPosition({position.x, top - height * scaleY * 0.5f});
    if (transform_Belt)
        transform_Belt->setSize({transform_Belt->size().x, height});
    if (transform_Mask)
        transform_Mask->setWorldPosition(maskWorld);
}

// With `withStart` false, moving segments keep their old speed until startConvey() next runs.
void jConveyorMachine::refreshConveySpeed(bool withStart)
{
    switch (conveyorType) {
    case Conveyor_Type::Type_Supply:
        conveyorSpeed = static_cast<float>(jUserDefine::ADD_CONVEYOR_SPEED_SUPPLY + facilityEffect(0));
        break;
    case Conveyor_Type::Type_Sale:
        conveyorSpeed = static_cast<float>(jUserDefine::ADD_CONVEYOR_SPEED_SALE + facilityEffect(1));
        break;
    case Conveyor_Type::Type_None: break;
    }
    if (withStart)
        startConvey();
}

void jConveyorMachine::startConvey()
{
    for (jConveyorBelt* belt : conveyorBeltList)
        belt->setMoveSpeed(conveyorSpeed);
}

void jConveyorMachine::pauseConvey()
{
    for (jConveyorBelt* belt : conveyorBeltList)
        belt->stopMove();
}

// Uses the speed each segment already holds, so a conveyorSpeed changed since then is not picked
// up here; startConvey() does that.
void jConveyorMachine::resumeConvey()
{
    for (jConveyorBelt* belt : conveyorBeltList)
        belt->startMove();
}

void jConveyorMachine::runAddConveyorBelt(int32_t addCount)
{
    if (!startSequence(startAddConveyorBelt(addCount)).lock())
        Log::warning("The conveyor machine " + gameObject().name() + " is hidden; its segments are not made");
}

Sequence jConveyorMachine::startAddConveyorBelt(int32_t addCount)
{
    PendingBelts pending(pendingBeltCount_, std::max(addCount, 0));
    // Standing still keeps the spacing intact while new segments are hung below the last one.
    pauseConvey();
    co_await waitEndOfFrame();
    for (int32_t i = 0; i < addCount; ++i) {
        createConveyorBelt();
        pending.made();
    }
    // Must follow the loop without a wait in between: a new segment's limit is 0, and one created
    // at y 0 would count as past it at its next lateUpdate. Existing supply segments need it too,
    // as their limit moves down with the length.
    refreshLimitPositions();
    fillLengthenedSupply();
    co_await waitEndOfFrame();
    startConvey();
}

void jConveyorMachine::createConveyorBelt()
{
    if (!transform_Mask || !object_ConveyorBeltPrefab)
        return;
    // The first segment sits at 0 and each further one a segment size below the last child: 0,
    // -300, -600 for a size of 300.
    float y = 0.0f;
    if (std::size_t count = transform_Mask->childCount())
        y = transform_Mask->child(count - 1)->localPosition().y - static_cast<float>(conveyorBeltSize);
    GameObject* object = scene().instantiate(object_ConveyorBeltPrefab, {0.0f, y}, transform_Mask);
    auto* belt = object ? object->getComponent<jConveyorBelt>() : nullptr;
    if (!belt) {
        Log::error("The conveyor segment template of " + gameObject().name() + " makes no segment");
        if (object)
            scene().destroy(object);
        return;
    }
    belt->initConveyorBelt(conveyorType, *this);
    conveyorBeltList.push_back(belt);
}

void jConveyorMachine::refreshLimitPositions()
{
    for (jConveyorBelt* belt : conveyorBeltList)
        belt->setLimitPosition(beltLimit());
}

float jConveyorMachine::beltLimit() const
{
    // A segment goes back once it is wholly past the frame: above its top, or below its bottom end.
    switch (conveyorType) {
    case Conveyor_Type::Type_Sale: return static_cast<float>(conveyorBeltSize / 2);
    // For a length of 1000 and segments of 300 this is -1150, where the segment's upper edge has
    // just reached the bottom end at -1000.
    case Conveyor_Type::Type_Supply: return static_cast<float>(-(currentConveyorSize + conveyorBeltSize / 2));
    case Conveyor_Type::Type_None: break;
    }
    return 0.0f;
}

// Called by a segment from its own lateUpdate. The new place is one size beyond the segment at the
// far end, so overshooting the limit leaves no gap.
void jConveyorMachine::recycleConveyorBelt(jConveyorBelt& conveyorBelt)
{
    GameObject& object = conveyorBelt.gameObject();
    if (!transform_Mask || object.parent() != transform_Mask)
        return;
    float size = static_cast<float>(conveyorBeltSize);
    if (conveyorType == Conveyor_Type::Type_Sale) {
        float lastY = transform_Mask->child(transform_Mask->childCount() - 1)->localPosition().y;
        object.setLocalPosition({0.0f, lastY - size});
        // The child order has to change along with the position, or the next alignment would put
        // the segment back by its old place in the row.
        object.setAsLastSibling();
    } else if (conveyorType == Conveyor_Type::Type_Supply) {
        // With the top segment at -20 and a size of 300, this one goes to 280 and becomes the new
        // first child.
        float firstY = transform_Mask->child(0)->localPosition().y;
        object.setLocalPosition({0.0f, firstY + size});
        moveToFirstChild(object);
    }
    conveyorBelt.resetBelt();
}

void jConveyorMachine::lateUpdate()
{
    // All segments move by the same steps, but each step rounds differently at each position; taking
    // every place from the top segment after the physics keeps the spacing exactly the segment size.
    alignConveyorBelts();
}

void jConveyorMachine::fillLengthenedSupply()
{
    // A supply conveyor keeps its spare segments above the frame, where they come in; once it is longer
    // they would leave its new end bare until they rode down. Those wholly above the top go to the
    // bottom, as long as they stay short of the limit there.
    if (conveyorType != Conveyor_Type::Type_Supply || !transform_Mask || transform_Mask->childCount() < 2)
        return;
    float size = static_cast<float>(conveyorBeltSize);
    float limit = beltLimit();
    // Bounded to one move fewer than there are children, so the row can never be turned round
    // completely.
    for (std::size_t moved = 0; moved + 1 < transform_Mask->childCount(); ++moved) {
        GameObject* first = transform_Mask->child(0);
        float bottomY = transform_Mask->child(transform_Mask->childCount() - 1)->localPosition().y - size;
        // For length 1400 and size 300 the limit is -1550. A first segment at 280 has its lower
        // edge at 130, above the frame; with the last at -1220 it goes to -1520 and is kept.
        // Landing exactly on the limit would send it straight back up, hence `<=`.
        if (first->localPosition().y - size * 0.5f <= 0.0f || bottomY <= limit)
            return;
        first->setLocalPosition({0.0f, bottomY});
        first->setAsLastSibling();
    }
}

void jConveyorMachine::alignConveyorBelts()
{
    if (!transform_Mask || transform_Mask->childCount() == 0)
        return;
    float topY = transform_Mask->child(0)->localPosition().y;
    float size = static_cast<float>(conveyorBeltSize);
    // Child `i` belongs `i` sizes below the first: with the top at 12.5 and a size of 300, child 2
    // goes to -587.5.
    for (std::size_t i = 1; i < transform_Mask->childCount(); ++i)
        transform_Mask->child(i)->setLocalPosition({0.0f, topY - size * static_cast<float>(i)});
}

void jConveyorMachine::moveToFirstChild(GameObject& object)
{
    // Sending every other child to the back, in order, leaves `object` in front.
    std::vector<GameObject*> others;
    // Collected before anything moves, because setAsLastSibling() reorders the very list being
    // walked here.
    for (const auto& child : transform_Mask->children())
        if (child.get() != &object)
            others.push_back(child.get());
    // From A, B, C, X with X as `object`, moving A, B and C back in turn gives X, A, B, C.
    for (GameObject* other : others)
        other->setAsLastSibling();
}
