/*
 * Builds a button that shows a currency picture beside a price, and connects its taps to the
 * jPriceButton on the same object. build creates the parts and fills the component's fields, dress
 * supplies the sprites, setPrice puts in the first price, and wire comes last. What a purchase
 * does is left to the popup that asked for the button.
 */
#include "scene/popups/PopupPriceButton.h"

#include "effects/jSpriteManager.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "scene/CurrencyIcon.h"
#include "scene/WidgetFactory.h"
#include "ui/jPriceButton.h"

namespace {
using W = WidgetFactory;

// The currency pictures always; the painted faces when the game's store is there, plain tinted panels otherwise.
void dress(jPriceButton& price)
{
    using Currency = jWallet::Currency;
    price.sprite_Currencies = {CurrencyIcon::sprite(Currency::Type_Gold), CurrencyIcon::sprite(Currency::Type_Gem),
                               CurrencyIcon::sprite(Currency::Type_PropertyPoint)};
    const jSpriteManager* sprites = jSpriteManager::instance();
    if (!sprites)
        return;
    // Reached only with a sprite manager; otherwise both face sprites stay as they were and the
    // mint tint remains.
    price.sprite_Ready = sprites->named("button_green");
    price.sprite_Greyed = sprites->named("button_grey");
    // The button was built with a mint tint, which would colour the painted face; white shows the
    // sprite as it is.
    price.image_Face->setColor(W::WHITE);
}
}

jPriceButton* PopupPriceButton::build(GameObject* parent, const std::string& name, Vec2 position, Vec2 size,
                                      jWallet::Currency currency, int64_t price)
{
    Button* button = W::button(parent, name, position, size, W::MINT, "", nullptr);
    GameObject* o = &button->gameObject();
    auto* p = o->addComponent<jPriceButton>();
    p->button_Price = button;
    p->image_Face = o->getComponent<Image>();
    // The picture scales with the button's height and the text takes the rest. At 190 by 90 the
    // icon is 55.8 wide, the text starts at -21.2 and is 102.2 wide, ending 14 before the right
    // edge.
    float icon = size.y * 0.62f;
    float left = -size.x * 0.5f;
    p->image_Currency = W::image(o, "image_Currency", {left + 12.0f + icon * 0.5f, 0}, {icon, icon}, W::WHITE);
    p->image_Currency->setPreserveAspect(true);
    p->image_Currency->setRaycastTarget(false);
    float textLeft = left + 18.0f + icon;
    float textWidth = size.x * 0.5f - 14.0f - textLeft;
    // The price keeps inside the face's rim (thicker under its shadow), so a short price drawn at full size
    // stays off it too.
    constexpr float RIM_TOP = 4.0f;
    // The uneven rims lift the text's centre by (12 - 4) / 2 = 4.
    constexpr float RIM_BOTTOM = 12.0f;
    p->text_Price = W::fittedText(o, "text_Price", {textLeft + textWidth * 0.5f, (RIM_BOTTOM - RIM_TOP) * 0.5f},
                                  {textWidth, size.y - RIM_TOP - RIM_BOTTOM}, "", 28, W::WHITE);
    p->text_Price->setBold(true);
    // Runs before setPrice so that the currency sprites are in place when the first currency is
    // set.
    dress(*p);
    p->setPrice(currency, price);
    wire(*button, *p);
    return p;
}

void PopupPriceButton::wire(Button& button, jPriceButton& price)
{
    // The component lives on the button's own object, so the captured reference lasts as long as
    // the button does.
    button.addListener([&price] { price.clickedButton_Price(); });
    button.setRefusedListener([&price] { price.clickedButton_Refused(); });
}
