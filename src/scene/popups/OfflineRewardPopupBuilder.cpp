/*
 * Builds the popup for the factories' offline earnings: a time text, one line per supply factory
 * and two collect buttons. Control runs from build through buildRows and buildTotals to wire, and
 * the parts to be updated later are stored in jSupplyFactoryManager on the way. The positions are
 * measured from the size of the frame's content area, so the frame has to exist first. The popup
 * stays hidden, as PopupFrame leaves it.
 */
#include "scene/popups/OfflineRewardPopupBuilder.h"

#include "data/jDataManager.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/ParticleEffect.h"
#include "engine/Text.h"
#include "progression/jSupplyFactoryManager.h"
#include "progression/jSupplyFactoryOfflineItem.h"
#include "scene/CurrencyIcon.h"
#include "scene/SceneBuilder.h"
#include "scene/WidgetFactory.h"
#include "scene/popups/PopupFrame.h"
#include "ui/jPopupEntry.h"

namespace {
using W = WidgetFactory;
// PopupFrame takes 90 off the height for the title, so the content area is 620 by 810 and its
// edges lie at 405 and -405.
constexpr Vec2 PANEL{620, 900};
constexpr float LINE_WIDTH = 560.0f;
constexpr float LINE_HEIGHT = 56.0f;
constexpr float LINE_GAP = 6.0f;
constexpr Vec2 COLLECT{250, 100};
}

void OfflineRewardPopupBuilder::build(GameObject* canvas, jSupplyFactoryManager& factory)
{
    GameObject* layer =
        W::object(canvas, "OfflineRewardLayer", {0, 0}, {SceneBuilder::LAYOUT_WIDTH, SceneBuilder::LAYOUT_HEIGHT});
    PopupFrame frame = PopupFrame::build(layer, "object_OfflineRewardPopup", PANEL, "공장 인수 수익");
    // The reward is left only by collecting it.
    frame.entry->kind = jPopupEntry::Kind::HoldsLessons;
    // The frame's close button is hidden rather than removed, and wire gives it no listener.
    frame.button_Close->gameObject().setActive(false);
    factory.object_OfflineRewardPopup = frame.object_Popup;
    factory.text_OfflineTime =
        W::text(frame.content, "text_OfflineTime", {0, frame.content->size().y * 0.5f - 40}, {LINE_WIDTH, 60}, "", 28,
                W::COCOA);
    buildRows(frame.content, factory);
    // buildTotals returns the two buttons before wire's body runs, so both pointers are set when
    // the listeners are added.
    wire(buildTotals(frame.content, factory), factory);
}

void OfflineRewardPopupBuilder::buildRows(GameObject* content, jSupplyFactoryManager& factory)
{
    // With content 810 tall the first line is centred at 405 - 110 = 295 and each next one 62
    // lower. Nine lines fit above the buttons: the ninth is centred at -201 and ends at -229,
    // while the button box starts at -235.
    float y = content->size().y * 0.5f - 110.0f;
    const int lines = static_cast<int>(jDataManager::supplyFactoriesData.size());
    for (int index = 1; index <= lines; ++index, y -= LINE_HEIGHT + LINE_GAP) {
        Image* back = W::image(content, "OfflineItem_" + std::to_string(index), {0, y}, {LINE_WIDTH, LINE_HEIGHT},
                               W::CREAM, W::roundedPanel(14));
        back->setRaycastTarget(false);
        GameObject* line = &back->gameObject();
        auto* item = line->addComponent<jSupplyFactoryOfflineItem>();
        item->text_Title = W::text(line, "text_Title", {-130, 0}, {280, LINE_HEIGHT}, "", 24, W::CRUST, TextAlign::Left);
        item->text_Reward =
            W::fittedText(line, "text_Reward", {130, 0}, {260, LINE_HEIGHT}, "0", 26, W::COCOA, TextAlign::Right);
        // Names count from 1 but the vector from 0, so the line for index 3 is offlineItems[2].
        // The item is given no index here; its place in the vector is what ties it to a factory.
        factory.offlineItems.push_back(item);
    }
}

OfflineRewardPopupBuilder::Buttons OfflineRewardPopupBuilder::buildTotals(GameObject* content,
                                                                          jSupplyFactoryManager& factory)
{
    const float bottom = -content->size().y * 0.5f;
    // One parent holds both collect buttons, so they can be shown or hidden together through
    // object_RewardButton. At 250 wide and centred at -140 and 140, they leave a gap of 30 between
    // them.
    GameObject* buttons = W::object(content, "object_RewardButton", {0, bottom + 90}, {LINE_WIDTH, 160});
    factory.object_RewardButton = buttons;
    Buttons built{};
    built.button_OfflineReward =
        W::button(buttons, "button_OfflineReward", {-140, 0}, COLLECT, W::MINT, "받기", nullptr, 28);
    // The amount is a child of its button and so moves and hides with it. Centred at -28 and 40
    // tall, it spans -8 to -48, inside the button's lower edge at -50.
    factory.text_OfflineEarning = W::fittedText(&built.button_OfflineReward->gameObject(), "text_OfflineEarning",
                                                {0, -28}, {COLLECT.x - 20, 40}, "0", 24, W::COCOA);
    // The 1.2 in the caption is fixed text, not taken from data here.
    built.button_OfflineRewardAds =
        W::button(buttons, "button_OfflineRewardAds", {140, 0}, COLLECT, W::SKY, "▶ 1.2배 받기", nullptr, 28);
    factory.text_OfflineEarning_Ads = W::fittedText(&built.button_OfflineRewardAds->gameObject(),
                                                    "text_OfflineEarning_Ads", {0, -28}, {COLLECT.x - 20, 40}, "0", 24,
                                                    W::COCOA);

    ParticleSettings burst;
    burst.sprites = {CurrencyIcon::sprite(jWallet::Currency::Type_Gold)};
    burst.count = 24;
    burst.spread = 150.0f;
    // Shares the centre of the button box, so the gold burst is placed midway between the two
    // buttons.
    GameObject* spot = W::object(content, "particle_Gold", {0, bottom + 90}, {10, 10});
    factory.particle_Gold = spot->addComponent<ParticleEffect>(burst);
    return built;
}

void OfflineRewardPopupBuilder::wire(const Buttons& buttons, jSupplyFactoryManager& factory)
{
    // Both listeners keep a reference to factory, which must outlive the buttons.
    buttons.button_OfflineReward->addListener([&factory] { factory.clickedButton_OfflineReward(); });
    buttons.button_OfflineRewardAds->addListener([&factory] { factory.clickedButton_OfflineRewardAds(); });
}
