#pragma once
// A shade over the screen under it, shown after its first draw as one opaque still of the shaded screen.
#include "engine/CapturedFrame.h"
#include "engine/Image.h"

#include <cstdint>
#include <memory>
#include <vector>

// What lies under a dimmer is only ever seen shaded, so it is shown as it stood when the dimmer was first
// drawn: the game under it runs on, but nothing it does counts as a change of the picture. The still is
// taken again when the shade itself would look different (its colour, alpha, place, size, clip or hole),
// at a new pixel size or on another renderer, when the dimmer is shown again after being hidden, and when
// any other dimmer was shown or hidden meanwhile (a popup opening or closing under it).
// A hole is left unshaded and live. A dimmer with a sprite or a fill draws as a plain image.
class Dimmer : public Image {
public:
    explicit Dimmer(Color shade) : Image(nullptr, shade) {}

    void draw(IRenderer& renderer, const DrawContext& context) override;
    void onEnable() override;
    void onDisable() override;
    // True while a still is held (after a draw).
    bool holdsStill() const { return still_ != nullptr; }
    // Leaves `hole` (layout units) out of the shade; an empty rectangle shades everything.
    void setHole(const Rect& hole) { hole_ = hole; }

private:
    struct Look {
        Rect rect;
        Rect hole;
        Color tint;
        bool clipped = false;
        Rect clip;
        float pixelSize = 0.0f;
        bool operator==(const Look& o) const;
    };

    // The shaded parts of `rect` around `hole`: bands above and below it, and its two sides.
    static std::vector<Rect> shadedParts(const Rect& rect, const Rect& hole);

    // Counts dimmers shown and hidden anywhere, so a still knows when the screen under it was rearranged.
    static inline uint64_t shownChanges_ = 0;

    std::unique_ptr<CapturedFrame> still_;
    Look look_;
    uint64_t stillChanges_ = 0;
    Rect hole_{};
};
