/*
 * Shared measuring for layouts that place an object's children. layoutNow collects the children
 * that take part and hands them to the derived class's arrange, which can use inner, alignX,
 * alignY and extent to place them and fitWidth or fitHeight to resize the object.
 */
#include "engine/LayoutGroup.h"

#include "engine/GameObject.h"

#include <cmath>

void LayoutGroup::layoutNow()
{
    std::vector<GameObject*> children;
    // Hidden or destroyed children are left out, so they take up no room.
    for (const auto& child : gameObject().children())
        if (child->activeSelf() && !child->isDestroyed())
            children.push_back(child.get());
    arrange(children);
}

LayoutGroup::Inner LayoutGroup::inner() const
{
    Vec2 size = gameObject().size();
    // With y pointing up, a 200x100 object padded by 10 on each side gives left -90, top 40, width
    // 180 and height 80. Padding larger than the object makes the width or height negative.
    return {-size.x * 0.5f + padding_.left, size.y * 0.5f - padding_.top, size.x - padding_.left - padding_.right,
            size.y - padding_.top - padding_.bottom};
}

float LayoutGroup::alignX() const
{
    switch (alignment_) {
    case ChildAlignment::UpperLeft:
    case ChildAlignment::MiddleLeft:
    case ChildAlignment::LowerLeft: return 0.0f;
    case ChildAlignment::UpperCenter:
    case ChildAlignment::MiddleCenter:
    case ChildAlignment::LowerCenter: return 0.5f;
    default: return 1.0f;
    }
}

float LayoutGroup::alignY() const
{
    switch (alignment_) {
    case ChildAlignment::UpperLeft:
    case ChildAlignment::UpperCenter:
    case ChildAlignment::UpperRight: return 0.0f;
    case ChildAlignment::MiddleLeft:
    case ChildAlignment::MiddleCenter:
    case ChildAlignment::MiddleRight: return 0.5f;
    default: return 1.0f;
    }
}

Vec2 LayoutGroup::extent(const GameObject& child)
{
    Vec2 size = child.size();
    Vec2 scale = child.localScale();
    // Absolute values, so a child mirrored by a negative scale still takes positive room.
    return {std::fabs(size.x * scale.x), std::fabs(size.y * scale.y)};
}

void LayoutGroup::fitWidth(float contentWidth)
{
    Vec2 size = gameObject().size();
    gameObject().setSize({contentWidth + padding_.left + padding_.right, size.y});
}

void LayoutGroup::fitHeight(float contentHeight)
{
    Vec2 size = gameObject().size();
    gameObject().setSize({size.x, contentHeight + padding_.top + padding_.bottom});
}
