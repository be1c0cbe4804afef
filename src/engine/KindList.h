#pragma once
// The scene's active components of one kind in tree order, gathered again only when they may have changed.
#include "engine/Component.h"

#include <cstdint>
#include <vector>

class GameObject;

class KindList {
public:
    explicit KindList(ComponentKind kind) : kind_(kind) {}

    // Gathers the list from `root` when anything that decides it changed since the last time;
    // true when it did. A phase iterates the list it got, so the snapshot stays as it was taken.
    bool refresh(const GameObject& root);
    std::vector<Component*>& items() { return items_; }
    const std::vector<Component*>& items() const { return items_; }
    // The mark of the tree's state the list was gathered in; 0 before the first gather.
    uint64_t epoch() const { return epoch_; }

private:
    ComponentKind kind_;
    std::vector<Component*> items_;
    uint64_t epoch_ = 0;
    const GameObject* root_ = nullptr;
};
