/*
 * Counts a popup under a hidden parent as closed, and prefers the manager's hook for closing.
 */
#include "ui/jPopupEntry.h"

#include "engine/GameObject.h"

bool jPopupEntry::isOpen() const { return gameObject().activeInHierarchy(); }

void jPopupEntry::closePopup()
{
    if (close)
        close();
    else
        gameObject().setActive(false);
}
