#pragma once
// A renderer that draws nothing and keeps every call, so tests can check what widgets asked for.
#include "engine/IRenderer.h"

#include <memory>
#include <string>
#include <vector>

class RecordingRenderer : public IRenderer {
public:
    struct ImageCall {
        const Sprite* sprite;
        Rect rect;
        Color tint;
        ImageFill fill;
        bool clipped;
        Rect clip;
    };
    struct TextCall {
        TextStyle style;
        Rect rect;
        float alpha;
        bool clipped;
        Rect clip;
    };

    struct CaptureCall {
        int serial;
        Rect rect;
        Color tint;
        bool clipped;
        Rect clip;
    };
    // A capture knows its serial, counted from 1.
    class Capture : public CapturedFrame {
    public:
        Capture(std::shared_ptr<int> live, int number) : serial(number), live_(std::move(live)) { ++*live_; }
        ~Capture() override { --*live_; }
        Vec2 layoutSize() const override { return {720.0f, 1280.0f}; }
        bool takenBy(const std::shared_ptr<int>& live) const { return live == live_; }

        const int serial;

    private:
        // Shared, so a capture may outlive the renderer that took it.
        std::shared_ptr<int> live_;
    };

    Vec2 layoutSize() const override { return {720.0f, 1280.0f}; }
    void beginFrame(Color /*clear*/) override
    {
        images.clear();
        texts.clear();
        captureDraws.clear();
    }
    void drawImage(const Sprite* sprite, const Rect& rect, Color tint, const ImageFill& fill, const Rect* clip) override
    {
        images.push_back({sprite, rect, tint, fill, clip != nullptr, clip ? *clip : Rect{}});
    }
    void drawText(const TextStyle& style, const Rect& rect, float alpha, const Rect* clip) override
    {
        texts.push_back({style, rect, alpha, clip != nullptr, clip ? *clip : Rect{}});
    }
    // Every byte is half a font size wide and every line one font size high, so sizes are easy to predict.
    Vec2 measureText(const TextStyle& style, float /*width*/) override
    {
        float lines = 1.0f;
        for (char c : style.text)
            if (c == '\n')
                lines += 1.0f;
        float size = static_cast<float>(style.fontSize);
        return {static_cast<float>(style.text.size()) * size * 0.5f, lines * size};
    }
    std::unique_ptr<CapturedFrame> captureFrame() override
    {
        if (refuseCaptures)
            return nullptr;
        imagesBeforeCapture = images.size();
        return std::make_unique<Capture>(live_, ++capturesTaken);
    }
    void drawCapture(const CapturedFrame& frame, const Rect& rect, Color tint, const Rect* clip) override
    {
        const auto* capture = dynamic_cast<const Capture*>(&frame);
        if (capture && capture->takenBy(live_))
            captureDraws.push_back({capture->serial, rect, tint, clip != nullptr, clip ? *clip : Rect{}});
    }
    bool canDraw(const CapturedFrame& frame) const override
    {
        const auto* capture = dynamic_cast<const Capture*>(&frame);
        return capture && capture->takenBy(live_);
    }
    // Captures taken and not yet dropped.
    int liveCaptures() const { return *live_; }
    void endFrame() override {}
    bool writePng(const std::string& /*path*/) override { return false; }

    std::vector<ImageCall> images;
    std::vector<TextCall> texts;
    std::vector<CaptureCall> captureDraws;
    int capturesTaken = 0;
    // How many images the frame had drawn when the last capture was taken.
    std::size_t imagesBeforeCapture = 0;
    // Makes every capture fail, as a renderer out of texture memory would.
    bool refuseCaptures = false;

private:
    std::shared_ptr<int> live_ = std::make_shared<int>(0);
};
