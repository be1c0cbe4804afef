/*
 * Declares a set of static steps that keep no state of their own: build creates the manager, and
 * the manager and a Buttons record are passed through the steps until wire connects them.
 */
#pragma once
// Builds the facility popup (facilities, interior and pets on three tabs), its upgrade confirmation and their manager
// (jInfraManager).
#include <vector>

class Button;
class GameObject;
class jGameManager;
class jInfraItem;
class jInfraManager;
class jInteriorItem;
class jPetItem;
class jPriceButton;
class jTabStrip;

class InfraPopupBuilder {
public:
    static void build(GameObject* canvas, jGameManager& game);

private:
    // Collects what needs a handler while the popups are being built. The pointers start as null
    // because two separate functions fill them, and all must be set before wire.
    struct Buttons {
        Button* button_Close = nullptr;
        jTabStrip* tabStrip = nullptr;
        std::vector<jInfraItem*> infraRows;
        std::vector<jInteriorItem*> tileRows;
        std::vector<jInteriorItem*> tableRows;
        std::vector<jPetItem*> petRows;
        Button* button_CloseUpgradePopup = nullptr;
        Button* button_CancelUpgrade = nullptr;
        jPriceButton* button_UpgradeConfirm = nullptr;
    };
    static void buildPopup(GameObject* layer, jInfraManager& infra, Buttons& buttons);
    static GameObject* buildFacilityPage(GameObject* page, jInfraManager& infra);
    // Here and in the other row builders, index counts from 1 and y is the row's centre within its
    // parent.
    static jInfraItem* buildFacilityRow(GameObject* page, int index, float y);
    static GameObject* buildInteriorPage(GameObject* page, jInfraManager& infra);
    static jInteriorItem* buildInteriorRow(GameObject* list, const char* kind, int index, float y);
    static GameObject* buildPetPage(GameObject* page, jInfraManager& infra);
    static jPetItem* buildPetRow(GameObject* page, int index, float y);
    static void buildUpgradePopup(GameObject* layer, jInfraManager& infra, Buttons& buttons);
    // The one place this popup's buttons meet their handlers.
    static void wire(const Buttons& buttons, jInfraManager& infra);
};
