/*
 * Plays named mono samples through SDL_mixer, effects on whichever channel is free and music
 * looping on a channel of its own. The constructor opens the device; if that fails, the other
 * methods skip the mixer and keep only the music name and the volumes, so the game runs silently.
 * Sounds are converted to the device's format as they are added. Music may be asked for before its
 * sound exists: the request waits and addSound starts it.
 */
#include "platform/sdl/SdlAudio.h"

#include "engine/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int SAMPLE_RATE = 44100;
constexpr int CHUNK_SIZE = 1024;
constexpr int CHANNELS = 16;
// Channel 0 is kept out of Mix_PlayChannel(-1, …) for the music.
constexpr int MUSIC_CHANNEL = 0;

// Rounds to the nearest millisecond, so 0.25 gives 250, while 0.0004 gives 0 and counts as no
// fade.
int milliseconds(float seconds) { return seconds > 0.0f ? static_cast<int>(std::lround(seconds * 1000.0f)) : 0; }

bool openDevice(const SdlMixer& mix)
{
    // Stereo first; a device that only takes mono still gets sound.
    for (int channels : {2, 1})
        if (mix.openAudio(SAMPLE_RATE, AUDIO_S16SYS, channels, CHUNK_SIZE) == 0)
            return true;
    return false;
}

}

SdlAudio::SdlAudio()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::warning(std::string("audio: no sound device, playing silently: ") + SDL_GetError());
        return;
    }
    std::string why;
    mix_ = SdlMixer::load(why);
    if (!mix_) {
        Log::warning("audio: " + why + "; playing silently");
        return;
    }
    if (!openDevice(*mix_)) {
        // Closing the subsystem again stalls for a tenth of a second and gains nothing; it goes with the process.
        Log::warning(std::string("audio: could not open the sound device, playing silently: ") + Mix_GetError());
        return;
    }
    // convert() builds for these values, which describe the device as opened and may differ from
    // what was asked.
    mix_->querySpec(&frequency_, &format_, &channels_);
    mix_->allocateChannels(CHANNELS);
    mix_->reserveChannels(MUSIC_CHANNEL + 1);
    open_ = true;
}

SdlAudio::~SdlAudio()
{
    if (!open_)
        return;
    // Playback ends before the chunks are freed, and the chunks go before clear() releases the
    // sample bytes they point into.
    mix_->haltChannel(-1);
    for (auto& [name, sound] : sounds_)
        mix_->freeChunk(sound->chunk);
    sounds_.clear();
    mix_->closeAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::vector<uint8_t> SdlAudio::convert(const std::vector<int16_t>& samples) const
{
    std::size_t bytes = samples.size() * sizeof(int16_t);
    SDL_AudioCVT cvt;
    int needed =
        SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, SAMPLE_RATE, format_, static_cast<Uint8>(channels_), frequency_);
    if (needed < 0)
        return {};
    // SDL converts in place, so the buffer needs room for the largest step: with a multiplier of
    // 2, 1000 samples are 2000 bytes in a buffer of 4000. The result can be shorter and is trimmed
    // to len_cvt.
    std::vector<uint8_t> data(bytes * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(data.data(), samples.data(), bytes);
    if (needed == 0) {
        data.resize(bytes);
        return data;
    }
    cvt.buf = data.data();
    cvt.len = static_cast<int>(bytes);
    if (SDL_ConvertAudio(&cvt) != 0)
        return {};
    data.resize(static_cast<std::size_t>(cvt.len_cvt));
    return data;
}

void SdlAudio::addSound(const std::string& name, const std::string& category, std::vector<int16_t> samples)
{
    if (!open_)
        return;
    if (samples.empty()) {
        Log::warning("audio: sound '" + name + "' has no samples");
        return;
    }
    auto sound = std::make_unique<Sound>();
    sound->category = category;
    sound->data = convert(samples);
    // quickLoadRaw makes a chunk that points into this data without copying it, so the vector must
    // stay unchanged as long as the chunk lives.
    if (!sound->data.empty())
        sound->chunk = mix_->quickLoadRaw(sound->data.data(), static_cast<Uint32>(sound->data.size()));
    if (!sound->chunk) {
        Log::warning("audio: could not load sound '" + name + "': " + Mix_GetError());
        return;
    }
    mix_->volumeChunk(sound->chunk, static_cast<int>(std::lround(volumeOf(category) * MIX_MAX_VOLUME)));
    // The old chunk goes first, while its bytes still exist; the assignment below destroys them.
    if (auto old = sounds_.find(name); old != sounds_.end())
        mix_->freeChunk(old->second->chunk);
    Sound& added = *(sounds_[name] = std::move(sound));
    // playMusic asked for this name before it was added, so it starts now with the fade kept from
    // then.
    if (musicPending_ && name == music_) {
        musicPending_ = false;
        startMusic(added, pendingFade_);
    }
}

SdlAudio::Sound* SdlAudio::find(const std::string& name)
{
    auto it = sounds_.find(name);
    if (it != sounds_.end())
        return it->second.get();
    if (missingLogged_.insert(name).second)
        Log::warning("audio: unknown sound '" + name + "'");
    return nullptr;
}

void SdlAudio::playSound(const std::string& name)
{
    if (!open_)
        return;
    // Channel -1 takes a free unreserved one; with all 15 busy the sound is dropped.
    if (Sound* sound = find(name))
        mix_->playChannel(-1, sound->chunk, 0);
}

void SdlAudio::stopSound(const std::string& name)
{
    if (!open_)
        return;
    Sound* sound = find(name);
    if (!sound)
        return;
    // A channel remembers its last chunk after it ends, hence the playing check. The loop skips
    // the music channel, so music made from the same sound goes on.
    for (int channel = MUSIC_CHANNEL + 1; channel < CHANNELS; ++channel)
        if (mix_->playing(channel) && mix_->chunkOn(channel) == sound->chunk)
            mix_->haltChannel(channel);
}

void SdlAudio::playMusic(const std::string& name, float fadeSeconds)
{
    music_ = name;
    musicPending_ = false;
    if (!open_)
        return;
    auto it = sounds_.find(name);
    if (it == sounds_.end()) {
        mix_->haltChannel(MUSIC_CHANNEL);
        musicPending_ = true;
        pendingFade_ = fadeSeconds;
        return;
    }
    startMusic(*it->second, fadeSeconds);
}

void SdlAudio::startMusic(Sound& sound, float fadeSeconds)
{
    mix_->haltChannel(MUSIC_CHANNEL);
    int fade = milliseconds(fadeSeconds);
    if (fade > 0)
        mix_->fadeInChannel(MUSIC_CHANNEL, sound.chunk, -1, fade);
    else
        mix_->playChannel(MUSIC_CHANNEL, sound.chunk, -1);
    mix_->resume(MUSIC_CHANNEL);
}

bool SdlAudio::isMusicPlaying(const std::string& name) const
{
    if (music_.empty() || music_ != name)
        return false;
    // Music that was asked for counts as playing when there is no device or its sound is still
    // awaited.
    return !open_ || musicPending_ || mix_->playing(MUSIC_CHANNEL) != 0;
}

void SdlAudio::stopMusic(float fadeSeconds)
{
    music_.clear();
    musicPending_ = false;
    if (!open_)
        return;
    int fade = milliseconds(fadeSeconds);
    // A paused channel is not mixed, so its fade would not advance; it is halted at once.
    if (fade > 0 && !mix_->paused(MUSIC_CHANNEL))
        mix_->fadeOutChannel(MUSIC_CHANNEL, fade);
    else
        mix_->haltChannel(MUSIC_CHANNEL);
}

void SdlAudio::pauseMusic()
{
    if (open_)
        mix_->pause(MUSIC_CHANNEL);
}

void SdlAudio::resumeMusic()
{
    if (open_)
        mix_->resume(MUSIC_CHANNEL);
}

float SdlAudio::volumeOf(const std::string& category) const
{
    auto it = volumes_.find(category);
    return it == volumes_.end() ? 1.0f : it->second;
}

void SdlAudio::setVolume(const std::string& category, float volume)
{
    float clamped = std::clamp(volume, 0.0f, 1.0f);
    // Kept for sounds added later, which read it through volumeOf; the loop below updates those
    // already loaded. A volume of 0.5 becomes 64 of the mixer's 128.
    volumes_[category] = clamped;
    if (!open_)
        return;
    int mixerVolume = static_cast<int>(std::lround(clamped * MIX_MAX_VOLUME));
    for (auto& [name, sound] : sounds_)
        if (sound->category == category)
            mix_->volumeChunk(sound->chunk, mixerVolume);
}
