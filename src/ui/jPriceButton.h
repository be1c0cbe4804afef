#pragma once
// A button that buys with a wallet price: shown as "N0" with its currency, greyed while unaffordable.
#include "core/jEvent.h"
#include "core/jGameEvents.h"
#include "data/jWallet.h"
#include "engine/Component.h"
#include "engine/Sprite.h"

#include <array>
#include <cstdint>
#include <functional>

class Button;
class Image;
class Text;

// The house rule for spending: money moves only through the wallet, test then pay. A tap pays with
// jWallet::pay and runs the feature's action once, the payment and the action's saves in one commit; a
// price the wallet cannot cover is refused with the shared message as a toast and the sound "notenough",
// and nothing is taken.
// The grey state follows the wallet's events for the price's currency (never a per-frame check) and
// is read afresh whenever the button is shown; a hidden button follows nothing.
// Built by PopupPriceButton (src/scene/popups), which also wires the button's taps here.
class jPriceButton : public Component {
public:
    using Currency = jWallet::Currency;
    using Action = std::function<void()>;

    // How much of the currency picture and price shows through while greyed.
    static constexpr float GREYED_ALPHA = 0.6f;
    // The group of writes a purchase's payment and goods are saved in.
    static constexpr const char* PURCHASE_MOMENT = "purchase";

    void awake() override;
    void onEnable() override;
    void onDisable() override;

    // Sets what the button asks for and redraws it.
    void setPrice(Currency currency, int64_t price);
    // What runs once the wallet has paid (the purchase itself).
    void setAction(Action action) { action_ = std::move(action); }
    Currency currency() const { return currency_; }
    int64_t price() const { return price_; }
    bool affordable() const { return affordable_; }

    // The tap: pays and runs the action, or refuses when the wallet cannot pay.
    void clickedButton_Price();
    // The tap on the greyed button.
    void clickedButton_Refused();

    // Scene references.
    Button* button_Price = nullptr;
    Image* image_Face = nullptr;
    Image* image_Currency = nullptr;
    Text* text_Price = nullptr;
    SpritePtr sprite_Ready;
    SpritePtr sprite_Greyed;
    // The currency pictures: gold, gem, skill point.
    std::array<SpritePtr, 3> sprite_Currencies;

private:
    void follow();
    void refresh(int64_t balance);
    void refuse() const;

    Currency currency_ = Currency::Type_Gold;
    int64_t price_ = 0;
    bool affordable_ = false;
    Action action_;
    // The frame of the last payment: a second tap in the same frame (a double tap) is not a second purchase.
    int64_t paidFrame_ = -1;
    jEvent<const jWalletChange&>::Subscription walletSubscription_;
    jEvent<int32_t>::Subscription pointSubscription_;
};
