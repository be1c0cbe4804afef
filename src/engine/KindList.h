#pragma once
// The scene's active components of one kind in tree order, gathered again only when they may have changed.
#include "engine/Component.h"

#include <cstdint>
#include <vector>

class GameObject;

class KindList {
public:
    explicit KindList(ComponentKind kind) : kind_(kind) {}

    // Gathers the list from `root` when anything that decides it changed since the last time, or only
    // takes out what left it when nothing joined; true when it changed. A phase iterates the list it got, so the
    // snapshot stays as it was taken.
    bool refresh(const GameObject& root);
    std::vector<Component*>& items() { return items_; }
    const std::vector<Component*>& items() const { return items_; }
    // Changes each time the list is gathered or patched; 0 before the first gather.
    uint64_t epoch() const { return version_; }

private:
    // Takes out the components that left the kind since the list last looked; false when none did.
    bool takeOutDrops();

    ComponentKind kind_;
    std::vector<Component*> items_;
    uint64_t gatheredIn_ = 0;
    uint64_t version_ = 0;
    std::size_t dropsSeen_ = 0;
    const GameObject* root_ = nullptr;
};
