/*
 * Builds the banner as one root object that is image, button and owner of the callbacks, with an
 * edge line and a label as children. Taps go to the callback given to open; the strip ends either
 * by dismiss, silently, or by destruction, which runs onGone.
 */
#include "platform/ads/LocalBannerStrip.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/ScreenMetrics.h"
#include "engine/Text.h"

namespace {
constexpr float LAYOUT_BOTTOM = -640.0f;
constexpr Color STRIP{255, 244, 214, 255};
constexpr Color EDGE{214, 120, 60, 255};
constexpr Color INK{110, 60, 30, 255};
}

LocalBannerStrip* LocalBannerStrip::open(Scene& scene, float height, std::function<void()> onClick)
{
    GameObject* root = scene.createRoot(ROOT_NAME);
    // Positions are centres: a height of 100 puts the centre at -590, so the strip spans -640 to
    // -540.
    root->setLocalPosition({0, LAYOUT_BOTTOM + height * 0.5f});
    root->setSize({ScreenMetrics::LAYOUT_WIDTH, height});
    auto* strip = root->addComponent<LocalBannerStrip>();
    root->addComponent<Image>(nullptr, STRIP);
    root->addComponent<Button>()->addListener(std::move(onClick));

    GameObject* edge = root->createChild("image_Edge");
    // Flush with the strip's top: at height 100 the line spans 46 to 50.
    edge->setLocalPosition({0, height * 0.5f - 2.0f});
    edge->setSize({ScreenMetrics::LAYOUT_WIDTH, 4.0f});
    edge->addComponent<Image>(nullptr, EDGE)->setRaycastTarget(false);

    GameObject* label = root->createChild("text_Ad");
    label->setSize({ScreenMetrics::LAYOUT_WIDTH - 40.0f, height});
    TextStyle style;
    style.text = "<color=#D6783CFF>광고</color>  갓 구운 반죽 공장 굿즈, 지금 만나 보세요!";
    style.fontSize = 30;
    style.color = INK;
    style.bold = true;
    label->addComponent<Text>(style);
    return strip;
}

LocalBannerStrip::~LocalBannerStrip()
{
    if (onGone_)
        onGone_();
}

void LocalBannerStrip::dismiss()
{
    // Must precede the destroy, or the destructor would run the callback.
    onGone_ = nullptr;
    gameObject().setActive(false);
    scene().destroy(&gameObject());
}
