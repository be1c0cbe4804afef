#pragma once
// A renderer that draws nothing and keeps every call, so tests can check what widgets asked for.
#include "engine/IRenderer.h"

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

    Vec2 layoutSize() const override { return {720.0f, 1280.0f}; }
    void beginFrame(Color /*clear*/) override
    {
        images.clear();
        texts.clear();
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
    void endFrame() override {}
    bool writePng(const std::string& /*path*/) override { return false; }

    std::vector<ImageCall> images;
    std::vector<TextCall> texts;
};
