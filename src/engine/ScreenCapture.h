#pragma once
// A still of the game screen behind a popup: taken at the widget's next draw, shown dimmed until released.
#include "engine/CapturedFrame.h"
#include "engine/Color.h"
#include "engine/Component.h"

#include <memory>

class ScreenCapture : public Component {
public:
    // A warm dim: the game behind reads as dusk-lit, not grey.
    static constexpr Color DEFAULT_TINT{140, 122, 104, 255};

    Color color() const { return tint_; }
    void setColor(Color tint) { tint_ = tint; }

    // The next time the widget is drawn it first copies everything drawn before it in that frame
    // (the screen behind it) and from then on shows that copy. A held copy is dropped at once.
    void capture();
    // Frees the copy; the widget draws nothing until the next capture.
    void release();
    // True once a copy is held (after a draw following capture()).
    bool hasCapture() const { return frame_ != nullptr; }
    bool capturePending() const { return pending_; }

    void draw(IRenderer& renderer, const DrawContext& context) override;

private:
    Color tint_ = DEFAULT_TINT;
    bool pending_ = false;
    std::unique_ptr<CapturedFrame> frame_;
};
