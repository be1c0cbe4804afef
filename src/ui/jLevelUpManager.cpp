#include "ui/jLevelUpManager.h"

#include "engine/GameObject.h"
#include "ui/jSoundManager.h"

void jLevelUpManager::showLevelUpPopup()
{
    if (object_LevelUpPopup)
        object_LevelUpPopup->setActive(true);
}

void jLevelUpManager::hideLevelUpPopup()
{
    if (object_LevelUpPopup)
        object_LevelUpPopup->setActive(false);
}

bool jLevelUpManager::isActive() const { return object_LevelUpPopup && object_LevelUpPopup->activeSelf(); }

void jLevelUpManager::clickedButton_Close()
{
    jSoundManager::playSFX("button");
    hideLevelUpPopup();
}
