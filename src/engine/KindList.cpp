#include "engine/KindList.h"

#include "engine/GameObject.h"

bool KindList::refresh(const GameObject& root)
{
    uint64_t now = GameObject::kindEpoch(kind_);
    if (root_ == &root && epoch_ == now)
        return false;
    items_.clear();
    root.gatherActive(kind_, items_);
    root_ = &root;
    epoch_ = now;
    return true;
}
