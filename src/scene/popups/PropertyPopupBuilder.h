#pragma once
// Builds the skill popup and its manager (jPropertyManager): the list, the detail panel and the progress panel.
#include "engine/Vec2.h"

#include <vector>

class Button;
class GameObject;
class jGameManager;
class jPriceButton;
class jPropertyItem;
class jPropertyManager;

class PropertyPopupBuilder {
public:
    // The HUD level badge must carry its Button already: the points badge is added to it here.
    static void build(GameObject* canvas, jGameManager& game);

private:
    struct Buttons {
        Button* button_Close;
        std::vector<Button*> button_Upgrade;
        Button* button_DetailClose;
        jPriceButton* button_UpgradeConfirm;
        Button* button_VideoAds;
        jPriceButton* button_ImmediatelyComplete;
    };
    static void buildPointLine(GameObject* content, jPropertyManager& property);
    static void buildHudBadge(GameObject* canvas, jPropertyManager& property);
    static void buildList(GameObject* content, jPropertyManager& property, Buttons& buttons);
    static jPropertyItem* buildRow(GameObject* list, int skill, float y, Button*& upgrade);
    static void buildProgress(GameObject* content, jPropertyManager& property, Buttons& buttons);
    static void buildDetail(GameObject* content, jPropertyManager& property, Buttons& buttons);
    // The one place this popup's buttons meet their handlers.
    static void wire(const Buttons& buttons, jPropertyManager& property);
};
