#pragma once
// The dough upgrade popup: every made dough's price, raised level by level with gold, grouped by supply material.
#include "engine/Component.h"
#include "engine/Sequence.h"

#include <cstdint>
#include <vector>

class Animator;
class GameObject;
class ScrollView;
class Text;
class jProductItem;

class jProductManager : public Component {
public:
    // How many doughs at their maximum level bring the story of the master baker.
    static constexpr int32_t MASTER_DOUGH_COUNT = 9;

    // Scene references.
    GameObject* object_ProductPopup = nullptr;
    // One object per supply material group, holding that group's title and three rows.
    std::vector<GameObject*> object_ProductGroups;
    std::vector<Text*> text_ProductGroups;
    // The rows in dough order: dough n at position n - 1.
    std::vector<jProductItem*> productItems;
    ScrollView* scroll_Products = nullptr;
    // The dough tab's animator, which rests in its idle clip while the popup is closed.
    Animator* animation_TabButton = nullptr;

    Sequence initProduct();
    void showProductUpgradePopup();
    void hideProductUpgradePopup();
    bool isActive() const;

    void clickedButton_Close();
    // The upgrade of `item`, run once its price button has been paid.
    void clickedButton_Upgrade(jProductItem& item);

private:
    void initGroupTitles();
    void refreshGroups();
    void layOutList();
    void askStoriesAfterUpgrade(const jProductItem& item);
    static int32_t maxLevelDoughCount();
};
