/*
 * Adds up the children's heights and gaps, then walks a top edge down the inner box and centres
 * each child in its own slot.
 */
#include "engine/VerticalLayout.h"

#include "engine/GameObject.h"

void VerticalLayout::arrange(const std::vector<GameObject*>& children)
{
    float contentHeight = 0.0f;
    for (const GameObject* child : children)
        contentHeight += extent(*child).y;
    if (!children.empty())
        contentHeight += spacing_ * static_cast<float>(children.size() - 1);
    if (fitContent())
        fitHeight(contentHeight);

    Inner box = inner();
    // With a box 100 high, 60 of content and alignY 0.5, the stack starts 20 below the top.
    float top = box.top - (box.height - contentHeight) * alignY();
    for (GameObject* child : children) {
        Vec2 e = extent(*child);
        float x = box.left + (box.width - e.x) * alignX() + e.x * 0.5f;
        child->setLocalPosition({x, top - e.y * 0.5f});
        top -= e.y + spacing_;
    }
}
