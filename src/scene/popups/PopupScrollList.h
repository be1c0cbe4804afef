#pragma once
// A popup's scrolling column of rows: a ScrollView over a "Content" list that stacks its children top down.
#include "engine/LayoutGroup.h"
#include "engine/Vec2.h"

#include <string>

class GameObject;
class ScrollView;

struct PopupScrollList {
    // The view "<name>" at `position` with `viewSize`; rows added to `list` stack `spacing` apart, centred
    // in its `listWidth`, and the list grows to fit them.
    GameObject* list = nullptr;
    ScrollView* scroll = nullptr;

    static PopupScrollList build(GameObject* parent, const std::string& name, Vec2 position, Vec2 viewSize,
                                 float listWidth, float spacing, Padding padding);
};
