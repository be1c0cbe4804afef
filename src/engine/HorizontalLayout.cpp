/*
 * Sums the children's widths and gaps, optionally fits the width to that, then places the children
 * by their centres from left to right.
 */
#include "engine/HorizontalLayout.h"

#include "engine/GameObject.h"

void HorizontalLayout::arrange(const std::vector<GameObject*>& children)
{
    float contentWidth = 0.0f;
    for (const GameObject* child : children)
        contentWidth += extent(*child).x;
    // size() is unsigned, so with no children size() - 1 would wrap to a huge number.
    if (!children.empty())
        contentWidth += spacing_ * static_cast<float>(children.size() - 1);
    if (fitContent())
        fitWidth(contentWidth);

    Inner box = inner();
    float x = box.left + (box.width - contentWidth) * alignX();
    for (GameObject* child : children) {
        Vec2 e = extent(*child);
        float y = box.top - (box.height - e.y) * alignY() - e.y * 0.5f;
        child->setLocalPosition({x + e.x * 0.5f, y});
        x += e.x + spacing_;
    }
}
