/*
 * Caches one kind's active components. An unchanged root and epoch means nothing joined, so
 * refresh only takes out new drops; otherwise it gathers the whole tree again.
 */
#include "engine/KindList.h"

#include "engine/GameObject.h"

#include <algorithm>

bool KindList::refresh(const GameObject& root)
{
    uint64_t now = GameObject::kindEpoch(kind_);
    if (root_ == &root && gatheredIn_ == now)
        return takeOutDrops();
    items_.clear();
    root.gatherActive(kind_, items_);
    root_ = &root;
    gatheredIn_ = now;
    // The fresh list already lacks earlier drops, so counting starts after them.
    dropsSeen_ = GameObject::kindDrops(kind_).size();
    ++version_;
    return true;
}

bool KindList::takeOutDrops()
{
    const std::vector<const Component*>& drops = GameObject::kindDrops(kind_);
    if (dropsSeen_ == drops.size())
        return false;
    auto from = drops.begin() + static_cast<std::ptrdiff_t>(dropsSeen_);
    std::erase_if(items_, [&](const Component* c) { return std::find(from, drops.end(), c) != drops.end(); });
    dropsSeen_ = drops.size();
    ++version_;
    return true;
}
