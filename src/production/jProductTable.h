#pragma once
// One work table of the production line: its stocks and capacities, its four production staff, its state,
// the effects of its eight upgrade lines and its secondment to the group's supply factory.
#include "core/jEvent.h"
#include "core/jGameEvents.h"
#include "core/jUserDefine.h"
#include "data/TableData.h"
#include "engine/Component.h"
#include "engine/Sequence.h"
#include "engine/Template.h"

#include <array>
#include <cstdint>

class Button;
class Image;
class Text;
class jProductStaff;
class jSaleStaff;
class jSupplyStaff;

class jProductTable : public Component {
public:
    enum class Table_State { State_None = 0, State_Active = 1, State_PurchaseWait = 2, State_Lock = 3 };

    static constexpr int32_t INITIAL_BOX_COUNT = 10;

    Table_State currentTableState = Table_State::State_None;
    int32_t groupIndex = 0;
    int32_t tableIndex = 0;
    TableData currentData;
    std::array<jProductStaff*, jUserDefine::STAFF_SLOTS> productStaffs{};
    jSupplyStaff* supplyStaff = nullptr;
    jSaleStaff* saleStaff = nullptr;
    int32_t maxSupplyBoxCount = INITIAL_BOX_COUNT;
    int32_t maxSaleBoxCount = INITIAL_BOX_COUNT;
    bool isSecondmenting = false;
    // The flying dough: an object with a child image "image_item" (and the arc mover, when there is one).
    Template saleProductPrefab;

    // Scene references, set by the scene builder.
    Image* sprite_Table = nullptr;
    GameObject* object_ProductStaffParent = nullptr;
    GameObject* object_Purchase = nullptr;
    Text* text_Purchase_Gem = nullptr;
    Text* text_Purchase_Gold = nullptr;
    Button* button_Purchase_Gem = nullptr;
    Button* button_Purchase_Gold = nullptr;
    GameObject* object_Active = nullptr;
    Button* button_Upgrade = nullptr;
    GameObject* object_Supplies = nullptr;
    Text* text_SupplyCount = nullptr;
    GameObject* object_Sales = nullptr;
    Text* text_SaleCount = nullptr;
    GameObject* object_SaleBox = nullptr;
    GameObject* object_Alert_SupplyBox = nullptr;
    GameObject* object_Alert_SaleBox = nullptr;
    GameObject* Object_Secondment = nullptr;
    Button* button_SecondmentSend = nullptr;
    Button* button_SecondmentReturn = nullptr;
    Image* image_SecondmentIcon = nullptr;
    Text* text_SecondmentDesc = nullptr;
    GameObject* object_Lock = nullptr;
    // Small dots on the buttons: the next table or an upgrade line can be paid for now.
    GameObject* object_Hint_Purchase_Gold = nullptr;
    GameObject* object_Hint_Purchase_Gem = nullptr;
    GameObject* object_Hint_Upgrade = nullptr;

    // First call at start-up, before the state is set; `index` is the 1-based table number.
    void initProductTable(int32_t index);
    void setProductTableState(Table_State state);

    void refreshTableUpgradeButton();
    // The hints and the waiting table's price look, from the wallet as it is now.
    void refreshHints();
    void refreshTableSecondmentButton();

    void sendSecondment();
    void returnSecondment();
    void refreshSecondmentEarning();

    // Lines 4 and 5 again for all four staff, with the bonuses of the moment.
    void refreshProductStaffTime();

    // The eight upgrade lines, each called with the line's new level.
    void addSupplyCount(int32_t level);
    void addSupplyBoxCount(int32_t level);
    void addProductStaff(int32_t level);
    void minusProductTime(int32_t level);
    void minusAutoCompleteTime(int32_t level);
    void addRecycleRatio(int32_t level);
    void addSaleCount(int32_t level);
    void addSaleBoxCount(int32_t level);

    [[nodiscard]] bool checkSupplyEnable() const;
    [[nodiscard]] bool checkProductEnable() const;
    [[nodiscard]] bool checkProductCompleteEnable(int32_t addCount) const;
    [[nodiscard]] bool checkSaleEnable() const;

    void addSupplyMaterial(int32_t count);
    // Returns the amount really taken.
    int32_t minusSupplyMaterial(int32_t minusCount);
    // Flies finished dough from the staff's bubble to the table, then adds it; the staff awaits it.
    Sequence playAddSaleProduct(int32_t staffIndex, int32_t addCount);
    int32_t minusSaleProduct(int32_t minusCount);
    // Secondment hand-backs: straight onto the counts, without clamp or redraw.
    void giveBackSupplyMaterial(int32_t count);
    void giveBackSaleProduct(int32_t count);

    void refreshSuppliedMaterial();
    void refreshSaleProduct();

    void addRecycleItem(int32_t index, int32_t count, int32_t staffIndex);

    [[nodiscard]] int64_t supplyCount() const;
    [[nodiscard]] int64_t saleCount() const;
    // Dough collected by the table's workers and still flying to the pile.
    [[nodiscard]] int64_t doughInFlight() const;

    // Value of upgrade line `line` (1-8) at `level`.
    static float lineValue(int32_t line, int32_t level);
    // The price of raising line `line` (1-8) of the table `data` from `level` to the next level:
    // the line's base cost at level 1, level ^ upgradeFactor x base cost after, in single precision.
    static int64_t upgradeCost(const TableData& data, int32_t line, int32_t level);
    // A line-4 or line-5 value scaled by the facility, the table styles owned and the production buff.
    static float scaledTime(float value);

private:
    void setProductTableActive();
    // Follows the wallet only while the table has something to buy: waiting, or active with lines to raise.
    void followWallet();
    int32_t lineLevel(int32_t line) const;
    int64_t& supplyCountRef();
    int64_t& saleCountRef();
    void flyDough(GameObject* from, float duration);

    // The cheapest next level of the eight lines; -1 when every line is at its maximum.
    int64_t cheapestUpgradeCost_ = -1;
    jEvent<const jWalletChange&>::Subscription goldSubscription_;
    jEvent<const jWalletChange&>::Subscription gemSubscription_;
};
