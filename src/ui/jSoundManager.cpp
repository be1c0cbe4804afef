/*
 * Passes sound requests to the audio service behind a few gates. Playing or stopping an effect and
 * starting music need start-up done, the matching switch on and a service present. Stopping,
 * pausing and resuming music skip the switch, so music can still be silenced once it is off.
 * Volumes need just the service.
 */
#include "ui/jSoundManager.h"

#include "core/jUserDefine.h"
#include "engine/Services.h"

namespace {
IAudio* audio() { return Services::audio(); }
}

void jSoundManager::playSFX(const std::string& sfxName)
{
    if (!jUserDefine::INIT_START || !jUserDefine::USE_SFX || !audio())
        return;
    audio()->playSound(sfxName);
}

void jSoundManager::stopSFX(const std::string& sfxName)
{
    if (!jUserDefine::INIT_START || !jUserDefine::USE_SFX || !audio())
        return;
    audio()->stopSound(sfxName);
}

void jSoundManager::playBGM(const std::string& bgmName)
{
    if (!jUserDefine::INIT_START || !jUserDefine::USE_BGM || !audio())
        return;
    // Asking again for the track that is already playing leaves it running instead of restarting
    // it.
    if (audio()->isMusicPlaying(bgmName))
        return;
    audio()->playMusic(bgmName, 0.0f);
}

void jSoundManager::stopBGM(float fadeOut)
{
    if (jUserDefine::INIT_START && audio())
        audio()->stopMusic(fadeOut);
}

void jSoundManager::pauseBGM()
{
    if (jUserDefine::INIT_START && audio())
        audio()->pauseMusic();
}

void jSoundManager::resumeBGM()
{
    if (jUserDefine::INIT_START && audio())
        audio()->resumeMusic();
}

void jSoundManager::setBGMVolume(float volume)
{
    if (audio())
        audio()->setVolume("BGM", volume);
}

void jSoundManager::setSFXVolume(float volume)
{
    if (audio())
        audio()->setVolume("SFX", volume);
}
