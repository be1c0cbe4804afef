#pragma once
// Silent audio for headless runs and tests: plays nothing and keeps a record of every request.
#include "engine/IAudio.h"

#include <map>
#include <string>
#include <vector>

// One call made to the audio service, in the order it was made.
struct AudioRequest {
    enum class Kind { AddSound, PlaySound, StopSound, PlayMusic, StopMusic, PauseMusic, ResumeMusic, SetVolume } kind;
    // The sound's name (AddSound, PlaySound, StopSound, PlayMusic) or the category (SetVolume).
    std::string name;
    // The category of an added sound.
    std::string category;
    // Fade seconds (PlayMusic, StopMusic), volume (SetVolume) or sample count (AddSound).
    float value = 0.0f;

    bool operator==(const AudioRequest&) const = default;
};

class RecordingAudio : public IAudio {
public:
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

    const std::vector<AudioRequest>& requests() const { return requests_; }
    // Names passed to playSound, oldest first (including names that were never added).
    std::vector<std::string> soundsPlayed() const;
    // The music that would be playing now; empty when none.
    const std::string& currentMusic() const { return currentMusic_; }
    bool musicPaused() const { return musicPaused_; }
    // The last volume set for a category (1 until set).
    float volume(const std::string& category) const;
    bool hasSound(const std::string& name) const { return sounds_.contains(name); }
    const std::string& categoryOf(const std::string& name) const;
    // Forgets the requests but keeps the added sounds, the music and the volumes.
    void clearRequests() { requests_.clear(); }

private:
    std::vector<AudioRequest> requests_;
    std::map<std::string, std::string> sounds_;
    std::map<std::string, float> volumes_;
    std::string currentMusic_;
    bool musicPaused_ = false;
};
