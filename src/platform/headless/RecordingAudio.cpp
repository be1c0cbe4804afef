/*
 * Turns each audio command into an entry of one ordered list and keeps just enough state to answer
 * queries. Added sounds, the current track with its pause flag, and category volumes live apart
 * from that list, so they survive when it is cleared. Commands are recorded even when they change
 * nothing, such as stopping music that is not playing.
 */
#include "platform/headless/RecordingAudio.h"

#include <algorithm>

void RecordingAudio::addSound(const std::string& name, const std::string& category, std::vector<int16_t> samples)
{
    // Adding a name again replaces its category; only the number of samples is recorded, not the
    // samples.
    sounds_[name] = category;
    requests_.push_back({AudioRequest::Kind::AddSound, name, category, static_cast<float>(samples.size())});
}

void RecordingAudio::playSound(const std::string& name)
{
    requests_.push_back({AudioRequest::Kind::PlaySound, name, {}, 0.0f});
}

void RecordingAudio::stopSound(const std::string& name)
{
    requests_.push_back({AudioRequest::Kind::StopSound, name, {}, 0.0f});
}

void RecordingAudio::playMusic(const std::string& name, float fadeSeconds)
{
    currentMusic_ = name;
    musicPaused_ = false;
    requests_.push_back({AudioRequest::Kind::PlayMusic, name, {}, fadeSeconds});
}

bool RecordingAudio::isMusicPlaying(const std::string& name) const
{
    // An empty current name means no music, so asking about an empty name gives false.
    return !currentMusic_.empty() && currentMusic_ == name;
}

void RecordingAudio::stopMusic(float fadeSeconds)
{
    currentMusic_.clear();
    musicPaused_ = false;
    requests_.push_back({AudioRequest::Kind::StopMusic, {}, {}, fadeSeconds});
}

void RecordingAudio::pauseMusic()
{
    // Pausing without a track leaves the flag false, so a set flag implies a current track.
    musicPaused_ = !currentMusic_.empty();
    requests_.push_back({AudioRequest::Kind::PauseMusic, {}, {}, 0.0f});
}

void RecordingAudio::resumeMusic()
{
    musicPaused_ = false;
    requests_.push_back({AudioRequest::Kind::ResumeMusic, {}, {}, 0.0f});
}

void RecordingAudio::setVolume(const std::string& category, float volume)
{
    // The record gets the clamped value too: a request for 1.5 is stored and recorded as 1.
    float clamped = std::clamp(volume, 0.0f, 1.0f);
    volumes_[category] = clamped;
    requests_.push_back({AudioRequest::Kind::SetVolume, category, {}, clamped});
}

std::vector<std::string> RecordingAudio::soundsPlayed() const
{
    std::vector<std::string> names;
    for (const auto& request : requests_)
        if (request.kind == AudioRequest::Kind::PlaySound)
            names.push_back(request.name);
    return names;
}

float RecordingAudio::volume(const std::string& category) const
{
    auto it = volumes_.find(category);
    return it == volumes_.end() ? 1.0f : it->second;
}

const std::string& RecordingAudio::categoryOf(const std::string& name) const
{
    // Static because a reference is returned: an unknown name needs an empty string that outlives
    // the call.
    static const std::string none;
    auto it = sounds_.find(name);
    return it == sounds_.end() ? none : it->second;
}
