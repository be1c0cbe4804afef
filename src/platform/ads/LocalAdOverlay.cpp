/*
 * Builds the ad screen from plain scene objects and redraws it from numbers handed in; it keeps no
 * clock of its own. LocalRewardedAd opens it, calls showPlaying as its seconds advance, then
 * showEarned once the reward is due. The close button only runs the callback given to open, and
 * that callback ends the ad and calls dismiss. If the scene destroys the overlay first, the
 * destructor reports it through onGone_, so the ad can drop its pointer.
 */
#include "platform/ads/LocalAdOverlay.h"

#include "engine/Button.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/ScreenMetrics.h"
#include "engine/Text.h"
#include "platform/overlay/OverlayWidgets.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace {
constexpr float VIDEO_SIZE = 720.0f;
constexpr float VIDEO_Y = 80.0f;
constexpr float BALL_SIZE = 120.0f;
constexpr float PROGRESS_HEIGHT = 12.0f;
constexpr Color SCREEN{16, 12, 10, 255};
constexpr Color WHITE{255, 255, 255, 255};
constexpr Color CLOSE_BUTTON{70, 60, 56, 255};

// The bouncing dough in the picture: a soft-edged disc.
SpritePtr disc()
{
    static SpritePtr painted = [] {
        constexpr int SIZE = 64;
        auto sprite = std::make_shared<Sprite>();
        sprite->name = "ad_disc";
        sprite->width = SIZE;
        sprite->height = SIZE;
        sprite->pixels.resize(SIZE * SIZE * 4);
        const float r = SIZE * 0.5f;
        for (int y = 0; y < SIZE; ++y)
            for (int x = 0; x < SIZE; ++x) {
                float d = std::hypot(static_cast<float>(x) + 0.5f - r, static_cast<float>(y) + 0.5f - r);
                auto* px = &sprite->pixels[static_cast<std::size_t>((y * SIZE + x) * 4)];
                px[0] = px[1] = px[2] = 255;
                // Alpha falls from 255 to 0 over the last unit before the radius: pixel (0, 32)
                // has its centre about 31.5 from the middle and gets 126, while the corners clamp
                // to 0.
                px[3] = static_cast<uint8_t>(std::clamp(r - d, 0.0f, 1.0f) * 255.0f);
            }
        return painted = sprite;
    }();
    return painted;
}

// A colour wheel, so the picture visibly changes while the video plays.
Color hue(double turn)
{
    // Whole turns drop out, leaving h from 0 up to 6, one sector per case. A turn of 0.25 gives h
    // 1.5 and x 0.5, so case 1 yields (135, 210, 60).
    double h = (turn - std::floor(turn)) * 6.0;
    double x = 1.0 - std::fabs(std::fmod(h, 2.0) - 1.0);
    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(h)) {
    case 0: r = 1, g = x; break;
    case 1: r = x, g = 1; break;
    case 2: g = 1, b = x; break;
    case 3: g = x, b = 1; break;
    case 4: r = x, b = 1; break;
    default: r = 1, b = x; break;
    }
    auto channel = [](double v) { return static_cast<uint8_t>(60.0 + v * 150.0); };
    return {channel(r), channel(g), channel(b), 255};
}
}

LocalAdOverlay* LocalAdOverlay::open(Scene& scene, std::function<void()> onClose)
{
    GameObject* root = OverlayWidgets::fullScreenRoot(scene, ROOT_NAME, SCREEN);
    auto* overlay = root->addComponent<LocalAdOverlay>();

    overlay->image_Video = OverlayWidgets::image(root, "image_Video", {0, VIDEO_Y}, {VIDEO_SIZE, VIDEO_SIZE}, hue(0.0));
    overlay->image_Ball = OverlayWidgets::image(&overlay->image_Video->gameObject(), "image_Ball", {0, 0},
                                                {BALL_SIZE, BALL_SIZE}, Color{255, 236, 200, 255}, disc());
    OverlayWidgets::text(&overlay->image_Video->gameObject(), "text_Title", {0, 250}, {640, 80}, "반죽 공장 광고", 40,
                         WHITE, true);
    overlay->image_Progress =
        OverlayWidgets::image(root, "image_Progress", {0, VIDEO_Y - VIDEO_SIZE * 0.5f - PROGRESS_HEIGHT * 0.5f},
                              {VIDEO_SIZE, PROGRESS_HEIGHT}, Color{255, 200, 60, 255});
    overlay->image_Progress->setFillMethod(FillMethod::Horizontal);
    overlay->image_Progress->setFillAmount(0.0f);
    overlay->text_Countdown = OverlayWidgets::text(root, "text_Countdown", {0, -420}, {680, 120}, "", 36, WHITE, true);

    GameObject* close = OverlayWidgets::child(root, "button_Close", {270, 580}, {150, 80});
    close->addComponent<Image>(nullptr, CLOSE_BUTTON);
    overlay->button_Close = close->addComponent<Button>();
    overlay->button_Close->addListener(std::move(onClose));
    OverlayWidgets::text(close, "text_Close", {0, 0}, {150, 80}, "닫기", 32, WHITE, true);
    return overlay;
}

LocalAdOverlay::~LocalAdOverlay()
{
    if (onGone_)
        onGone_();
}

void LocalAdOverlay::showPlaying(double elapsed, double length, int secondsLeft)
{
    text_Countdown->setText(Format::format("보상까지 {0}초", secondsLeft));
    image_Video->setColor(hue(elapsed / 6.0));
    // The dough circles the picture once every four seconds.
    const double angle = elapsed * std::numbers::pi * 0.5;
    // Doubling the angle for y bends the path into a figure of eight: 0.5 s puts the dough near
    // (156, 160), 1 s at the centre.
    image_Ball->gameObject().setLocalPosition(
        {static_cast<float>(std::cos(angle) * 220.0), static_cast<float>(std::sin(angle * 2.0) * 160.0)});
    // A zero-length video is still drawn once before it is earned; it gets a full bar instead of a
    // division by zero.
    image_Progress->setFillAmount(length > 0.0 ? static_cast<float>(elapsed / length) : 1.0f);
}

void LocalAdOverlay::showEarned()
{
    text_Countdown->setText("보상을 받았어요! 닫기를 눌러 주세요.");
    image_Progress->setFillAmount(1.0f);
}

void LocalAdOverlay::dismiss()
{
    // Cleared first, because the destructor still runs later and would report a removal the ad
    // itself asked for.
    onGone_ = nullptr;
    // Hidden now, since the object lives on until the end of the frame; the close button's own
    // callback may still be running here.
    gameObject().setActive(false);
    scene().destroy(&gameObject());
}
