#pragma once
// Lines the active children up from left to right with a gap between them.
#include "engine/LayoutGroup.h"

class HorizontalLayout : public LayoutGroup {
public:
    float spacing() const { return spacing_; }
    void setSpacing(float spacing) { spacing_ = spacing; }

protected:
    void arrange(const std::vector<GameObject*>& children) override;

private:
    float spacing_ = 0.0f;
};
