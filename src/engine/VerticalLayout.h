#pragma once
// Stacks the active children from top to bottom with a gap between them (lists, scroll view content).
#include "engine/LayoutGroup.h"

class VerticalLayout : public LayoutGroup {
public:
    float spacing() const { return spacing_; }
    void setSpacing(float spacing) { spacing_ = spacing; }

protected:
    void arrange(const std::vector<GameObject*>& children) override;

private:
    float spacing_ = 0.0f;
};
