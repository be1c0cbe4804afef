#include "engine/Slider.h"

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"

#include <algorithm>
#include <utility>

void Slider::setValue(float value) { applyValue(value, true); }

void Slider::setValueWithoutNotify(float value) { applyValue(value, false); }

void Slider::setRange(float minValue, float maxValue)
{
    if (minValue > maxValue)
        std::swap(minValue, maxValue);
    min_ = minValue;
    max_ = maxValue;
    applyValue(value_, true);
}

float Slider::normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

void Slider::setNormalizedValue(float normalized) { setValue(min_ + (max_ - min_) * normalized); }

void Slider::setFillImage(Image* image)
{
    fill_ = image;
    if (fill_ && !fillImage()) {
        Log::warning("Slider " + gameObject().path() + ": the fill image is not below the slider, ignored");
        fill_ = nullptr;
        return;
    }
    if (fill_ && fill_->fill().method == FillMethod::None)
        fill_->setFillMethod(FillMethod::Horizontal);
    refreshFill();
}

namespace {
// Whether `wanted` is a living component of `object` or below it; compared by address only, so a
// pointer to one already gone is never followed.
bool holds(const GameObject& object, const Component* wanted)
{
    for (const auto& c : object.components())
        if (c.get() == wanted && !c->isDestroyed())
            return true;
    for (const auto& child : object.children())
        if (holds(*child, wanted))
            return true;
    return false;
}
}

Image* Slider::fillImage() const
{
    // The fill may have been destroyed with its object since it was set: only one still below us counts.
    // Asked every frame a timer runs, so it allocates nothing.
    if (!fill_)
        return nullptr;
    return holds(gameObject(), fill_) ? fill_ : nullptr;
}

void Slider::applyValue(float value, bool notify)
{
    float clamped = std::clamp(value, min_, max_);
    bool changed = clamped != value_;
    value_ = clamped;
    refreshFill();
    if (!changed || !notify)
        return;
    // A listener may change the listeners or remove the slider: call a copy, touch nothing after.
    std::vector<Listener> listeners = listeners_;
    for (const Listener& listener : listeners)
        listener(clamped);
}

void Slider::refreshFill() const
{
    if (Image* image = fillImage())
        image->setFillAmount(normalizedValue());
}
