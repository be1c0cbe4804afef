/*
 * Keeps a price button in step with the wallet and carries out its purchase. follow subscribes to
 * the one event that matters for the currency and ends in refresh, which sets the grey state;
 * awake, onEnable and setPrice go through it. A tap tests the balance again, then pays and runs
 * the action in one saved group, or ends in refuse. On a hidden button setPrice stores and draws
 * the price but leaves the following to onEnable.
 */
#include "ui/jPriceButton.h"

#include "core/jUserDefine.h"
#include "data/SaveAccess.h"
#include "engine/Button.h"
#include "engine/Clock.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "ui/jSoundManager.h"
#include "ui/jToast.h"

namespace {
const std::string& notEnoughMessage(jWallet::Currency currency)
{
    switch (currency) {
    case jWallet::Currency::Type_Gem: return jUserDefine::MESSAGE_NOTENOUGH_GEM;
    case jWallet::Currency::Type_PropertyPoint: return jUserDefine::MESSAGE_NOTENOUGH_PROPERTYPOINT;
    case jWallet::Currency::Type_Gold: break;
    }
    // Gold leaves the switch by break, so it shares this return with any value the cases do not
    // name.
    return jUserDefine::MESSAGE_NOTENOUGH_GOLD;
}
}

void jPriceButton::awake() { follow(); }

void jPriceButton::onEnable() { follow(); }

void jPriceButton::onDisable()
{
    walletSubscription_.reset();
    pointSubscription_.reset();
}

void jPriceButton::setPrice(Currency currency, int64_t price)
{
    currency_ = currency;
    price_ = price;
    if (text_Price)
        text_Price->setForms(Format::priceForms("{0:N0}", price));
    // The enum's value is the index, so sprite_Currencies must stay in the enum's order.
    if (image_Currency)
        image_Currency->setSprite(sprite_Currencies[static_cast<std::size_t>(currency)]);
    if (isActiveAndEnabled())
        follow();
}

void jPriceButton::clickedButton_Price()
{
    const int64_t frame = scene().clock().frameCount();
    if (frame == paidFrame_)
        return;
    if (!jWallet::canPay(currency_, price_)) {
        refuse();
        return;
    }
    // Marked before the action runs, so a tap arriving from inside it in the same frame is ignored
    // too; a refused tap leaves no mark.
    paidFrame_ = frame;
    // The payment and what the action saves commit together: a kill never keeps one without the other.
    SaveAccess::saveTogether(PURCHASE_MOMENT, [this] {
        // pay has the last word: when it fails, the action is skipped.
        if (!jWallet::pay(currency_, price_, true) || !action_)
            return;
        // The action may change the price or hide the popup; keep it alive while it runs.
        Action action = action_;
        action();
    });
}

void jPriceButton::clickedButton_Refused() { refuse(); }

void jPriceButton::follow()
{
    // Only the price's own currency can change what the button shows.
    walletSubscription_.reset();
    pointSubscription_.reset();
    switch (currency_) {
    case Currency::Type_Gold:
        walletSubscription_ = jGameEvents::goldChanged.subscribe([this](const jWalletChange& c) { refresh(c.amount); });
        break;
    case Currency::Type_Gem:
        walletSubscription_ = jGameEvents::gemChanged.subscribe([this](const jWalletChange& c) { refresh(c.amount); });
        break;
    case Currency::Type_PropertyPoint:
        pointSubscription_ = jGameEvents::action_Property.subscribe([this](int32_t point) { refresh(point); });
        break;
    }
    // Read at once, so the button is right before the next change arrives.
    refresh(jWallet::balance(currency_));
}

void jPriceButton::refresh(int64_t balance)
{
    // A price of 0 is affordable with an empty wallet; a negative one never is.
    affordable_ = price_ >= 0 && balance >= price_;
    if (button_Price)
        button_Price->setInteractable(affordable_);
    if (image_Face && sprite_Ready && sprite_Greyed)
        image_Face->setSprite(affordable_ ? sprite_Ready : sprite_Greyed);
    if (image_Currency)
        image_Currency->gameObject().setAlpha(affordable_ ? 1.0f : GREYED_ALPHA);
    if (text_Price)
        text_Price->gameObject().setAlpha(affordable_ ? 1.0f : GREYED_ALPHA);
}

void jPriceButton::refuse() const
{
    jSoundManager::playSFX("notenough");
    if (jToast* toast = jToast::instance())
        toast->showToast(notEnoughMessage(currency_));
}
