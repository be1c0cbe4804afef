/*
 * Builds the mission popup and the HUD buttons that stand for the mission lines. The order in
 * build matters: the popup comes first because the reward bursts are placed inside it, the HUD
 * buttons follow, and wire runs when the button set is full. Parts whose content changes are
 * stored in the manager, while the buttons are also collected for wire. The popup's own buttons
 * report to the mission manager, but the HUD buttons report to the game.
 */
#include "scene/popups/MissionPopupBuilder.h"

#include "engine/Button.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/ParticleEffect.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "game/jGameManager.h"
#include "progression/jMissionManager.h"
#include "scene/CurrencyIcon.h"
#include "scene/SceneBuilder.h"
#include "scene/WidgetFactory.h"
#include "scene/popups/PopupFrame.h"
#include "ui/HudLayout.h"

#include <string>

namespace {
using W = WidgetFactory;
constexpr Vec2 PANEL_SIZE{560, 540};
constexpr Vec2 BOX_SIZE{300, 72};
constexpr Vec2 BUTTON_SIZE{240, 84};
constexpr float BUTTON_Y = -150.0f;
constexpr float MISSION_BUTTON_SIZE = HudLayout::BUTTON_SIZE;
constexpr float BADGE_SIZE = 34.0f;
// Where the HUD buttons of lines 1 and 2 stand; the tutorial points at these places.
constexpr std::array<Vec2, 2> MISSION_BUTTON_PLACES{HudLayout::MISSION_1, HudLayout::MISSION_2};

// A round badge on the button's top right corner with one bold sign.
GameObject* badge(GameObject* button, const std::string& name, Color colour, const std::string& sign)
{
    // Three tenths of 34 is 10.2, so the badge's middle lies that far inside the corner and its
    // edge reaches 6.8 past the button.
    const Vec2 corner = button->size() * 0.5f - Vec2{BADGE_SIZE * 0.3f, BADGE_SIZE * 0.3f};
    Image* ring = W::image(button, name, corner, {BADGE_SIZE, BADGE_SIZE}, W::WHITE, W::roundedPanel(17));
    ring->setRaycastTarget(false);
    // The coloured dot is 6 smaller than the white ring, which leaves a rim 3 wide all round.
    Image* dot = W::image(&ring->gameObject(), "image_Dot", {0, 0}, {BADGE_SIZE - 6.0f, BADGE_SIZE - 6.0f}, colour,
                          W::roundedPanel(14));
    dot->setRaycastTarget(false);
    Text* label = W::text(&dot->gameObject(), "text_Sign", {0, 1}, {BADGE_SIZE, BADGE_SIZE}, sign, 20, W::WHITE);
    label->setBold(true);
    // Hiding the ring hides the dot and the sign with it, so the returned object is the one switch
    // for the whole badge.
    ring->gameObject().setActive(false);
    return &ring->gameObject();
}

ParticleSettings rewardBurst(SpritePtr sprite)
{
    ParticleSettings settings;
    // A missing sprite leaves the list empty instead of adding a null entry.
    if (sprite)
        settings.sprites.push_back(std::move(sprite));
    settings.count = 18;
    settings.maxBursts = 2;
    settings.spread = 150.0f;
    settings.speed = {320.0f, 560.0f};
    settings.size = {30.0f, 44.0f};
    settings.startRadius = 20.0f;
    settings.scaleEnd = 0.6f;
    settings.tint = W::WHITE;
    return settings;
}
}

void MissionPopupBuilder::build(GameObject* canvas, jGameManager& game)
{
    constexpr Vec2 SCREEN{SceneBuilder::LAYOUT_WIDTH, SceneBuilder::LAYOUT_HEIGHT};
    // The manager stays on the layer, so a collection goes on to the next mission when the popup closes.
    GameObject* layer = W::object(canvas, "MissionLayer", {0, 0}, SCREEN);
    auto* mission = layer->addComponent<jMissionManager>();
    game.missionManager = mission;

    // The braces set the pointers to null before the steps below fill them.
    Buttons buttons{};
    buildPopup(layer, *mission, buttons);
    // The popup pointer read here is set by buildPopup, so these two calls cannot be swapped.
    buildParticles(mission->object_MissionPopup, *mission);
    // The HUD is looked up by name, so it must already stand under the canvas when this builder
    // runs.
    GameObject* hud = canvas->findChild("HUD");
    // Lines count from 1 and slots from 0. There are two button places and wire connects slots 0
    // and 1, so raising the line count also needs a new place and a new listener.
    for (int line = 1; line <= jMissionManager::LINE_COUNT; ++line)
        buttons.button_Mission[static_cast<std::size_t>(line - 1)] = buildMissionButton(hud, *mission, line);
    wire(buttons, *mission, game);
}

void MissionPopupBuilder::buildPopup(GameObject* layer, jMissionManager& mission, Buttons& buttons)
{
    PopupFrame frame = PopupFrame::build(layer, "object_MissionPopup", PANEL_SIZE, "미션 1");
    mission.object_MissionPopup = frame.object_Popup;
    mission.text_Mission = frame.text_Title;
    mission.text_Ment = W::text(frame.content, "text_Ment", {0, 130}, {500, 130}, "", 26, W::COCOA);
    buildRewardBox(frame.content, mission);
    buildProgressBar(frame.content, mission);
    buttons.button_Close = frame.button_Close;
    // Accept and reward stand on the same spot, so only one may be active. Accept is the one shown
    // at the start.
    buttons.button_Accept =
        W::button(frame.content, "button_Accept", {0, BUTTON_Y}, BUTTON_SIZE, W::MINT, "수락", nullptr, 30);
    buttons.button_Reward =
        W::button(frame.content, "button_Reward", {0, BUTTON_Y}, BUTTON_SIZE, W::BERRY, "보상 받기", nullptr, 30);
    buttons.button_Reward->gameObject().setActive(false);
    mission.button_Accept = buttons.button_Accept;
    mission.button_Reward = buttons.button_Reward;
}

void MissionPopupBuilder::buildRewardBox(GameObject* content, jMissionManager& mission)
{
    // The box spans -48 to 252. Its caption, at -220 from the box's middle, spans -178 to -58 in
    // the content and so ends 10 before the box.
    Image* box = W::image(content, "transform_Box", {102, 28}, BOX_SIZE, W::WHITE, W::roundedPanel(24));
    box->setRaycastTarget(false);
    GameObject* b = &box->gameObject();
    mission.transform_Box = b;
    // The caption stays beside the box wherever the box stands.
    W::text(b, "text_Caption", {-220, 0}, {120, 60}, "보상", 28, W::CRUST)->setBold(true);
    // Inside the box the icon spans -140 to -92 and the amount -80 to 140, so both stay within its
    // half width of 150. Gold is only the first picture; the manager keeps the image.
    mission.image_Reward = CurrencyIcon::build(b, "image_Reward", {-116, 0}, 48, jWallet::Currency::Type_Gold);
    mission.text_Reward = W::fittedText(b, "text_Reward", {30, 0}, {220, 60}, "", 30, W::COCOA);
    mission.text_Reward->setRichText(true);
    mission.text_Reward->setBold(true);
}

// The track carries the slider, and the fill and the count are its children, so switching the
// track on or off covers the whole bar.
void MissionPopupBuilder::buildProgressBar(GameObject* content, jMissionManager& mission)
{
    // The bar spans 27 to 61 in height, inside the reward box's starting span of -8 to 64. The box
    // has to move before both are shown; at -17 it would span -53 to 19 and clear the bar by 8.
    Image* track = W::image(content, "slider_Progress", {0, 44}, {440, 34}, W::DOUGH, W::roundedPanel(16));
    track->setRaycastTarget(false);
    auto* slider = track->gameObject().addComponent<Slider>();
    Image* fill = W::image(&track->gameObject(), "Fill", {0, 0}, {440, 34}, W::MINT, W::roundedPanel(16));
    // The fill has the track's full size and is cut horizontally to show progress, so its width
    // need not change.
    fill->setFillMethod(FillMethod::Horizontal);
    fill->setRaycastTarget(false);
    slider->setFillImage(fill);
    mission.slider_Progress = slider;
    mission.text_ProgressCount =
        W::fittedText(&track->gameObject(), "text_ProgressCount", {0, 0}, {420, 34}, "0/0", 24, W::COCOA);
    mission.text_ProgressCount->setBold(true);
    track->gameObject().setActive(false);
}

void MissionPopupBuilder::buildParticles(GameObject* popup, jMissionManager& mission)
{
    // Over the panel, from the reward box; inside the popup, so a closed popup costs no frame work.
    GameObject* gold = W::object(popup, "particle_Reward_Gold", {102, -17}, {10, 10});
    // Both bursts use the same settings and place and differ only in their sprite, so the two
    // rewards look alike apart from the picture.
    mission.particle_Reward_Gold = gold->addComponent<ParticleEffect>(rewardBurst(CurrencyIcon::sprite(jWallet::Currency::Type_Gold)));
    GameObject* gem = W::object(popup, "particle_Reward_Gem", {102, -17}, {10, 10});
    mission.particle_Reward_Gem = gem->addComponent<ParticleEffect>(rewardBurst(CurrencyIcon::sprite(jWallet::Currency::Type_Gem)));
}

// missionType is 1 or 2 and picks the place, the caption and the manager's slots; other values
// would index past the two places.
Button* MissionPopupBuilder::buildMissionButton(GameObject* hud, jMissionManager& mission, int missionType)
{
    const auto at = static_cast<std::size_t>(missionType - 1);
    const std::string number = std::to_string(missionType);
    Button* button = W::button(hud, "object_MissionButton_" + number, MISSION_BUTTON_PLACES[at],
                               {MISSION_BUTTON_SIZE, MISSION_BUTTON_SIZE}, W::BUTTER, "", nullptr);
    GameObject* b = &button->gameObject();
    Image* sheet = W::image(b, "image_Sheet", {0, 8}, {46, 52}, W::WHITE, W::roundedPanel(8));
    sheet->setRaycastTarget(false);
    // Draws three lines on the sheet at heights 12, 0 and -12. They take no raycasts, so clicks
    // are left to the button.
    for (int row = 0; row < 3; ++row)
        W::image(&sheet->gameObject(), "image_Line_" + std::to_string(row + 1),
                 {0, 12.0f - 12.0f * static_cast<float>(row)}, {30, 5}, W::CRUST, W::roundedPanel(2))
            ->setRaycastTarget(false);
    Text* caption = W::text(b, "text_Caption", {0, -30}, {88, 28}, Format::format("미션 {0}", number), 20, W::COCOA);
    caption->setBold(true);
    mission.object_MissionButton[at] = b;
    // Both badges sit on the same corner and start hidden, so they would cover each other if shown
    // together.
    mission.object_MissionAlert_New[at] = badge(b, "object_MissionAlert_New", W::BERRY, "N");
    mission.object_MissionAlert_Complete[at] = badge(b, "object_MissionAlert_Complete", W::MINT, "★");
    // Hidden until the level opens the line.
    b->setActive(false);
    return button;
}

void MissionPopupBuilder::wire(const Buttons& buttons, jMissionManager& mission, jGameManager& game)
{
    buttons.button_Close->addListener([&mission] { mission.clickedButton_Close(); });
    buttons.button_Accept->addListener([&mission] { mission.clickedButton_Accept(); });
    buttons.button_Reward->addListener([&mission] { mission.clickedButton_Reward(); });
    buttons.button_Mission[0]->addListener([&game] { game.clickedButton_Mission_1(); });
    buttons.button_Mission[1]->addListener([&game] { game.clickedButton_Mission_2(); });
}
