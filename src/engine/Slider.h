#pragma once
// A value between a minimum and a maximum, shown by a fill image that grows with it (progress bars).
#include "engine/Component.h"

#include <functional>
#include <vector>

class Image;

class Slider : public Component {
public:
    using Listener = std::function<void(float)>;

    float value() const { return value_; }
    // Clamps to the range and tells the listeners when the value changed.
    void setValue(float value);
    void setValueWithoutNotify(float value);
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    // A reversed pair is swapped; the value is clamped into the new range.
    void setRange(float minValue, float maxValue);
    // 0 at the minimum, 1 at the maximum (0 when the range is empty).
    float normalizedValue() const;
    void setNormalizedValue(float normalized);

    // An image below the slider's object whose fill amount follows the value; one without a fill
    // method is given a horizontal fill.
    void setFillImage(Image* image);
    Image* fillImage() const;

    void addListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void removeAllListeners() { listeners_.clear(); }

private:
    void applyValue(float value, bool notify);
    void refreshFill() const;

    float value_ = 0.0f;
    float min_ = 0.0f;
    float max_ = 1.0f;
    Image* fill_ = nullptr;
    std::vector<Listener> listeners_;
};
