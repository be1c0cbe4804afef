#pragma once
// A shade over the screen under it, shown after its first draw as one opaque still of the shaded screen.
#include "engine/CapturedFrame.h"
#include "engine/Image.h"

#include <memory>

// What lies under a dimmer is only ever seen shaded, so it is shown as it stood when the dimmer was first
// drawn: the game under it runs on, but nothing it does counts as a change of the picture. The still is
// taken again when the shade itself would look different (its colour, alpha, place, size or clip), at a
// new pixel size or on another renderer, and when the dimmer is shown again after being hidden.
// A dimmer with a sprite or a fill draws as a plain image.
class Dimmer : public Image {
public:
    explicit Dimmer(Color shade) : Image(nullptr, shade) {}

    void draw(IRenderer& renderer, const DrawContext& context) override;
    void onDisable() override { still_.reset(); }
    // True while a still is held (after a draw).
    bool holdsStill() const { return still_ != nullptr; }

private:
    struct Look {
        Rect rect;
        Color tint;
        bool clipped = false;
        Rect clip;
        float pixelSize = 0.0f;
        bool operator==(const Look& o) const;
    };

    std::unique_ptr<CapturedFrame> still_;
    Look look_;
};
