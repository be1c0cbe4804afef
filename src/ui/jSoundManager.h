#pragma once
// The game's one front to the audio service: music and effects by name, behind the start-up gate and switches.
#include "core/SingletonComponent.h"

#include <string>

class jSoundManager : public SingletonComponent<jSoundManager> {
public:
    static void playSFX(const std::string& sfxName = "button");
    static void stopSFX(const std::string& sfxName);
    void playBGM(const std::string& bgmName);
    void stopBGM(float fadeOut = 0.0f);
    void pauseBGM();
    void resumeBGM();
    void setBGMVolume(float volume);
    void setSFXVolume(float volume);
};
