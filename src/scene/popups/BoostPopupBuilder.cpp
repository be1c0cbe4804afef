/*
 * Builds the booster's widgets and stores their pointers in a jBoostManager that sits on a layer
 * of its own. build creates that manager first, because the helpers write straight into its
 * fields, and the game gets its pointer at the same time. Buttons that need a handler are gathered
 * in a Buttons struct along the way, and wire connects them last, once the three pointers are set.
 * The HUD button, its ring and the running timer start inactive.
 */
#include "scene/popups/BoostPopupBuilder.h"

#include "effects/BoostPainter.h"
#include "effects/jSpriteManager.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "game/jGameManager.h"
#include "production/jBoostManager.h"
#include "scene/SceneBuilder.h"
#include "scene/WidgetFactory.h"
#include "scene/popups/PopupFrame.h"
#include "ui/HudLayout.h"

#include <map>
#include <string>
#include <string_view>

namespace {
using W = WidgetFactory;
constexpr Vec2 PANEL_SIZE{560, 560};
constexpr Vec2 HUD_BUTTON_POSITION = HudLayout::BOOST;
constexpr Vec2 HUD_BUTTON_SIZE{HudLayout::BUTTON_SIZE, HudLayout::BUTTON_SIZE};
constexpr Vec2 BOOST_BUTTON_SIZE{380, 96};
constexpr Vec2 BAR_SIZE{420, 40};
constexpr float ICON_Y = 120.0f;
// Centre of the timer group, which spans -190 to 10 with its height of 200. The offer's button
// hangs 50 lower, at -140, so it covers -188 to -92.
constexpr float LOWER_Y = -90.0f;

// The booster's own pictures, painted once per process like the shared ones and never changed.
const SpritePtr& boostPicture(SpritePtr (*paint)(std::string), const char* name)
{
    // Keyed by name, so the first paint function given for a name decides its picture.
    // "boost_badge" is asked for twice, by the HUD button and by the popup's icon, and both get
    // the same sprite.
    static std::map<std::string, SpritePtr, std::less<>> painted;
    SpritePtr& slot = painted[name];
    // A painter that returned null leaves the slot empty and is tried again on the next call.
    if (!slot)
        slot = paint(name);
    return slot;
}

// Gives null when there is no sprite manager yet, so the widget is still built, just without its
// picture.
SpritePtr shared(std::string_view name)
{
    const jSpriteManager* sprites = jSpriteManager::instance();
    return sprites ? sprites->named(name) : nullptr;
}

// A picture that takes no taps. Several of these lie on top of buttons, and as raycast targets
// they would catch the tap meant for the button beneath.
Image* picture(GameObject* parent, const std::string& name, Vec2 position, Vec2 size, SpritePtr sprite)
{
    Image* image = W::image(parent, name, position, size, W::WHITE, std::move(sprite));
    image->setRaycastTarget(false);
    return image;
}
}

void BoostPopupBuilder::build(GameObject* canvas, jGameManager& game)
{
    constexpr Vec2 SCREEN{SceneBuilder::LAYOUT_WIDTH, SceneBuilder::LAYOUT_HEIGHT};
    GameObject* layer = W::object(canvas, "BoostLayer", {0, 0}, SCREEN);
    auto* boost = layer->addComponent<jBoostManager>();
    game.boostManager = boost;
    // The pointers start null and are filled by three different steps: the HUD button, the frame
    // and the offer. wire uses each one unchecked, so it has to come after them.
    Buttons buttons{};
    // The HUD must already stand under the canvas, because it is looked up by name and used
    // directly as a parent.
    buildHudButton(canvas->findChild("HUD"), *boost, buttons);

    PopupFrame frame = PopupFrame::build(layer, "object_BoostPopup", PANEL_SIZE, "부스터");
    boost->object_BoostPopup = frame.object_Popup;
    boost->text_Title = frame.text_Title;
    buttons.button_Close = frame.button_Close;
    picture(frame.content, "image_Icon", {0, ICON_Y}, {140, 140}, boostPicture(BoostPainter::badge, "boost_badge"));
    buildOffer(frame.content, *boost, buttons);
    buildTimer(frame.content, *boost);
    wire(buttons, *boost, game);
}

void BoostPopupBuilder::buildHudButton(GameObject* hud, jBoostManager& boost, Buttons& buttons)
{
    Image* badge = W::image(hud, "object_BoostButton", HUD_BUTTON_POSITION, HUD_BUTTON_SIZE, W::WHITE,
                            boostPicture(BoostPainter::badge, "boost_badge"));
    // The badge's own object becomes the button, so the badge is both the picture and the area
    // that takes the tap.
    buttons.button_Open = badge->gameObject().addComponent<Button>();
    // Over the badge's rim: the share of the booster still left, running out clockwise.
    boost.image_Timer =
        picture(&badge->gameObject(), "image_Timer", {0, 0}, HUD_BUTTON_SIZE, boostPicture(BoostPainter::timerRing, "boost_ring"));
    // Radial filling lets the ring be cut down to a fraction of its circle.
    boost.image_Timer->setFillMethod(FillMethod::Radial);
    boost.image_Timer->gameObject().setActive(false);
    boost.object_BoostButton = &badge->gameObject();
    // Below the opening level there is no booster: the button waits hidden for it.
    badge->gameObject().setActive(false);
}

void BoostPopupBuilder::buildOffer(GameObject* content, jBoostManager& boost, Buttons& buttons)
{
    boost.text_Desc = W::text(content, "text_Desc", {0, -5}, {530, 100}, "", 24, W::COCOA);
    // Caption and handler stay empty here: the label is a separate child, set off centre, and wire
    // adds the handler.
    Button* watch = W::button(content, "button_Boost", {0, LOWER_Y - 50.0f}, BOOST_BUTTON_SIZE, W::WHITE, "", nullptr);
    watch->gameObject().getComponent<Image>()->setSprite(shared("button_green"));
    GameObject* face = &watch->gameObject();
    // The mark covers x from -174 to -126, and the label (300 wide around 24) starts exactly at
    // -126, so widening either makes them overlap.
    picture(face, "image_Video", {-150, 0}, {48, 36}, boostPicture(BoostPainter::videoMark, "video_mark"));
    W::fittedText(face, "text_Boost", {24, 0}, {300, 80}, "광고 보고 부스터 켜기", 28, W::WHITE)->setBold(true);
    boost.button_Boost = watch;
    buttons.button_Boost = watch;
}

void BoostPopupBuilder::buildTimer(GameObject* content, jBoostManager& boost)
{
    // The bar lands at -90 - 10 = -100 in the content, on top of the offer's button, so the two
    // are not meant to be visible together.
    GameObject* timer = W::object(content, "object_Timer", {0, LOWER_Y}, {500, 200});
    boost.text_UsingDesc = W::text(timer, "text_UsingDesc", {0, 70}, {500, 50}, "", 28, W::BERRY);
    boost.text_UsingDesc->setBold(true);
    Image* track = picture(timer, "slider_Timer", {0, -10}, BAR_SIZE, shared("timer_bar_back"));
    auto* slider = track->gameObject().addComponent<Slider>();
    Image* fill = picture(&track->gameObject(), "Fill", {0, 0}, BAR_SIZE, shared("timer_bar_fill"));
    fill->setFillMethod(FillMethod::Horizontal);
    // The slider sits on the track and drives the child image. The fill has the same size as the
    // track and is cut horizontally to show the value.
    slider->setFillImage(fill);
    boost.slider_Timer = slider;
    boost.text_Timer = W::fittedText(timer, "text_Timer", {0, -65}, {200, 50}, "00:00", 34, W::COCOA);
    boost.text_Timer->setBold(true);
    boost.object_Timer = timer;
    timer->setActive(false);
}

void BoostPopupBuilder::wire(const Buttons& buttons, jBoostManager& boost, jGameManager& game)
{
    // The handlers hold references to the manager and the game, so both must outlive the buttons.
    // Opening goes through the game, while closing and boosting go straight to the manager.
    buttons.button_Close->addListener([&boost] { boost.clickedButton_Close(); });
    buttons.button_Boost->addListener([&boost] { boost.clickedButton_Boost(); });
    buttons.button_Open->addListener([&game] { game.clickedButton_Boost(); });
}
