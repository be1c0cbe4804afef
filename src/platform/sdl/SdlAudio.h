#pragma once
// Plays the synthesized sounds with SDL2_mixer; music is a looping sound on a channel of its own.
#include "engine/IAudio.h"
#include "platform/sdl/SdlMixer.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class SdlAudio : public IAudio {
public:
    // Opens the sound device; without one it logs a single line and stays silent.
    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool isOpen() const { return open_; }

    void addSound(const std::string& name, const std::string& category, std::vector<int16_t> samples) override;
    void playSound(const std::string& name) override;
    void stopSound(const std::string& name) override;
    void playMusic(const std::string& name, float fadeSeconds) override;
    // True while `name` is the current track, paused or not.
    bool isMusicPlaying(const std::string& name) const override;
    void stopMusic(float fadeSeconds) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setVolume(const std::string& category, float volume) override;

private:
    struct Sound {
        std::string category;
        // The mixer plays straight from this buffer, so it lives as long as the chunk.
        std::vector<uint8_t> data;
        Mix_Chunk* chunk = nullptr;
    };

    std::vector<uint8_t> convert(const std::vector<int16_t>& samples) const;
    Sound* find(const std::string& name);
    float volumeOf(const std::string& category) const;
    void startMusic(Sound& sound, float fadeSeconds);

    // Loaded with the first device; null while none opened.
    const SdlMixer* mix_ = nullptr;
    bool open_ = false;
    int frequency_ = 0;
    Uint16 format_ = 0;
    int channels_ = 0;
    std::map<std::string, std::unique_ptr<Sound>> sounds_;
    std::map<std::string, float> volumes_;
    std::string music_;
    // Asked for before its samples arrived (music is synthesized after start-up); starts once they do.
    bool musicPending_ = false;
    float pendingFade_ = 0.0f;
    std::set<std::string> missingLogged_;
};
