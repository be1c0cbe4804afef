#pragma once
// Base of the layouts: places the object's active children inside its padded rectangle after each frame.
#include "engine/Component.h"
#include "engine/Vec2.h"

#include <vector>

class GameObject;

// Where the children sit inside the padded rectangle when they do not fill it.
enum class ChildAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

class LayoutGroup : public Component {
public:
    const Padding& padding() const { return padding_; }
    void setPadding(Padding padding) { padding_ = padding; }
    ChildAlignment childAlignment() const { return alignment_; }
    void setChildAlignment(ChildAlignment alignment) { alignment_ = alignment; }
    // Resizes the object along the layout's direction to hold its children; the centre stays put.
    bool fitContent() const { return fitContent_; }
    void setFitContent(bool fit) { fitContent_ = fit; }

    // Places the children now (lists filled this frame are measured at once, e.g. by a scroll view).
    void layoutNow();
    void lateUpdate() override { layoutNow(); }

protected:
    // The padded inner rectangle of the object in its own local units, edges measured from its centre.
    struct Inner {
        float left;
        float top;
        float width;
        float height;
    };

    virtual void arrange(const std::vector<GameObject*>& children) = 0;

    Inner inner() const;
    // 0 for the left, 0.5 for the centre, 1 for the right.
    float alignX() const;
    // 0 for the top, 0.5 for the middle, 1 for the bottom.
    float alignY() const;
    // How much room a child takes in the object's local units.
    static Vec2 extent(const GameObject& child);
    // Sets the object's width or height so the content plus padding fits exactly.
    void fitWidth(float contentWidth);
    void fitHeight(float contentHeight);

private:
    Padding padding_;
    ChildAlignment alignment_ = ChildAlignment::UpperLeft;
    bool fitContent_ = false;
};
