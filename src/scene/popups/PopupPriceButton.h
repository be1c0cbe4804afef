#pragma once
// Builds a price button (jPriceButton): a face, the currency's picture and the price as "N0".
#include "data/jWallet.h"
#include "engine/Vec2.h"

#include <cstdint>
#include <string>

class Button;
class GameObject;
class jPriceButton;

// The button "<name>" holds "image_Currency" and "text_Price". Its taps are wired here, to pay or to
// refuse; the popup's wire function gives it the action with jPriceButton::setAction.
class PopupPriceButton {
public:
    static jPriceButton* build(GameObject* parent, const std::string& name, Vec2 position, Vec2 size,
                               jWallet::Currency currency, int64_t price);

private:
    static void wire(Button& button, jPriceButton& price);
};
