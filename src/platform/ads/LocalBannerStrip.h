#pragma once
// The banner's strip on screen: a house ad across the bottom of the layout; a tap on it is an ad click.
#include "engine/Component.h"

#include <functional>

class Scene;

class LocalBannerStrip : public Component {
public:
    static constexpr const char* ROOT_NAME = "AdBanner";

    // Builds the strip, `height` units high, as the last root of `scene`; `onClick` runs on a tap.
    static LocalBannerStrip* open(Scene& scene, float height, std::function<void()> onClick);
    ~LocalBannerStrip() override;

    // Told once when the strip goes with its scene; `dismiss` does not tell it.
    void setOnGone(std::function<void()> onGone) { onGone_ = std::move(onGone); }
    void dismiss();

private:
    std::function<void()> onGone_;
};
