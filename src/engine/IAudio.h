#pragma once
// Plays named sound items in the categories "BGM" and "SFX".
#include <cstdint>
#include <string>
#include <vector>

class IAudio {
public:
    virtual ~IAudio() = default;

    // Registers a sound: 16-bit signed mono samples at 44100 Hz.
    virtual void addSound(const std::string& name, const std::string& category, std::vector<int16_t> samples) = 0;
    virtual void playSound(const std::string& name) = 0;
    // Stops the playing instances of a sound effect.
    virtual void stopSound(const std::string& name) = 0;
    // One music track at a time, looping, from the start; the previous one stops.
    virtual void playMusic(const std::string& name, float fadeSeconds) = 0;
    virtual bool isMusicPlaying(const std::string& name) const = 0;
    virtual void stopMusic(float fadeSeconds) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void setVolume(const std::string& category, float volume) = 0;
};
