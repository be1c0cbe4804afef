#pragma once
// The supply popup: every supply material as a row, bought once with gold to open its table group.
#include "engine/Component.h"
#include "engine/Sequence.h"

#include <vector>

class Animator;
class GameObject;
class Image;
class Text;
class jPriceButton;
class jSupplyItem;

class jSupplyManager : public Component {
public:
    // Scene references: the list popup and its rows in material order.
    GameObject* object_SupplyPopup = nullptr;
    std::vector<jSupplyItem*> supplyItems;
    // The purchase confirmation.
    GameObject* object_PurchasePopup = nullptr;
    Text* text_Title = nullptr;
    Image* image_Icon = nullptr;
    Text* text_Desc = nullptr;
    jPriceButton* button_PurchaseConfirm = nullptr;
    // The supply tab's animator, which rests in its idle clip while the popup is closed.
    Animator* animation_TabButton = nullptr;

    // The row being bought in the confirmation.
    jSupplyItem* currentItem = nullptr;

    Sequence initSupply();
    void showSupplyPurchasePopup();
    // Closes the confirmation when it is open, otherwise the list.
    void hideSupplyPurchasePopup();
    bool isActive() const;
    void refreshSupplyItems();

    void showPurchasePopup();
    void refreshPurchasePopup();
    void hidePurchasePopup();
    bool isPurchasePopupActive() const;

    void clickedButton_Close();
    void clickedButton_Purchase(jSupplyItem& item);
    // A locked row only says which table opens it.
    void clickedButton_Lock(const jSupplyItem& item);
    void clickedButton_ClosePurchasePopup();
    // The purchase itself, run once the confirmation's price button has been paid.
    void clickedButton_PurchaseConfirm();
    void clickedButton_Factory(jSupplyItem& item);
};
