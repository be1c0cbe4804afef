#pragma once
// Builds the dough upgrade popup, its rows grouped by supply material, and their manager (jProductManager).
#include <vector>

class Button;
class GameObject;
class Text;
class jGameManager;
class jProductItem;
class jProductManager;

class ProductPopupBuilder {
public:
    static void build(GameObject* canvas, jGameManager& game);

private:
    struct Buttons {
        Button* button_Close = nullptr;
        std::vector<jProductItem*> rows;
    };
    static GameObject* buildList(GameObject* content, jProductManager& product);
    static GameObject* buildGroup(GameObject* list, int group, jProductManager& product);
    static jProductItem* buildRow(GameObject* group, int index);
    static void buildPrices(GameObject* row, Text& desc, jProductItem& item);
    static void buildUpgradeSlot(GameObject* row, const GameObject& slot, jProductItem& item);
    // The one place this popup's buttons meet their handlers.
    static void wire(const Buttons& buttons, jProductManager& product);
};
