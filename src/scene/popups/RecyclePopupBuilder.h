#pragma once
// Builds the recycling popup, its trade confirmation, the HUD button and buff icons, and their manager
// (jRecycleManager) on their own layer.
#include <vector>

class Button;
class GameObject;
class jExchangeItem;
class jGameManager;
class jRecycleManager;
class jRecycleItem;

class RecyclePopupBuilder {
public:
    static void build(GameObject* canvas, jGameManager& game);

private:
    struct Buttons {
        Button* button_Recycle;
        Button* button_Close;
        Button* button_CloseChange;
        Button* button_PlayChange;
        std::vector<jExchangeItem*> rows;
    };
    static Button* buildHud(GameObject* hud, jRecycleManager& recycle);
    static void buildKinds(GameObject* content, jRecycleManager& recycle);
    static jRecycleItem* buildKind(GameObject* strip, int kind, float x);
    static void buildExchanges(GameObject* content, jRecycleManager& recycle);
    static jExchangeItem* buildExchange(GameObject* list, int index);
    static Buttons buildChangePopup(GameObject* layer, jRecycleManager& recycle);
    // The one place this popup's buttons meet their handlers.
    static void wire(const Buttons& buttons, jRecycleManager& recycle, jGameManager& game);
};
