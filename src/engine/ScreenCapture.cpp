#include "engine/ScreenCapture.h"

#include "engine/DrawContext.h"
#include "engine/GameObject.h"
#include "engine/IRenderer.h"

void ScreenCapture::capture()
{
    frame_.reset();
    pending_ = true;
}

void ScreenCapture::release()
{
    frame_.reset();
    pending_ = false;
}

void ScreenCapture::draw(IRenderer& renderer, const DrawContext& context)
{
    // Taken here rather than in capture(): only a drawing pass has a renderer and a frame to copy,
    // and headless runs that never draw never pay for one.
    if (pending_) {
        pending_ = false;
        frame_ = renderer.captureFrame();
    }
    if (!frame_)
        return;
    Color tint = tint_.withAlpha(context.alpha);
    if (tint.a == 0)
        return;
    renderer.drawCapture(*frame_, gameObject().worldRect(), tint, context.clipRect());
}
