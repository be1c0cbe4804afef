/*
 * Checks how SdlAudio behaves through its public calls, first on SDL's dummy driver and then with
 * a driver name that cannot open. Each DummyAudio test gets a newly opened player holding two BGM
 * tracks and one SFX sound, and reads back isMusicPlaying, the mixer's channel count or the log.
 * The log history is shared between tests, so those that count lines clear it first.
 */
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlMixer.h"

#include "SdlTestSupport.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// A sine with a peak of 8000, well inside int16_t; at 0.05 radians a step one wave takes about 126
// samples.
std::vector<int16_t> tone(std::size_t count)
{
    std::vector<int16_t> samples(count);
    for (std::size_t i = 0; i < count; ++i)
        samples[i] = static_cast<int16_t>(8000.0 * std::sin(static_cast<double>(i) * 0.05));
    return samples;
}

// The dummy audio driver opens like a sound card and plays nothing aloud.
class DummyAudio : public ::testing::Test {
protected:
    void SetUp() override
    {
        // SDL chooses its audio driver when audio is initialised, so this has to come before the
        // SdlAudio is made.
        sdltest::useDummyDrivers();
        audio_ = std::make_unique<SdlAudio>();
        ASSERT_TRUE(audio_->isOpen());
        audio_->addSound("bgm_main", "BGM", tone(44100));
        audio_->addSound("bgm_story", "BGM", tone(44100));
        audio_->addSound("button", "SFX", tone(4410));
    }

    std::unique_ptr<SdlAudio> audio_;
};

TEST_F(DummyAudio, OneMusicTrackAtATime)
{
    EXPECT_FALSE(audio_->isMusicPlaying("bgm_main"));
    audio_->playMusic("bgm_main", 2.0f);
    EXPECT_TRUE(audio_->isMusicPlaying("bgm_main"));
    audio_->playMusic("bgm_story", 0.0f);
    EXPECT_FALSE(audio_->isMusicPlaying("bgm_main"));
    EXPECT_TRUE(audio_->isMusicPlaying("bgm_story"));
    // A paused track still counts as the one playing.
    audio_->pauseMusic();
    EXPECT_TRUE(audio_->isMusicPlaying("bgm_story"));
    audio_->resumeMusic();
    audio_->stopMusic(5.0f);
    EXPECT_FALSE(audio_->isMusicPlaying("bgm_story"));
}

TEST_F(DummyAudio, MusicKeepsItsOwnChannel)
{
    audio_->playMusic("bgm_main", 0.0f);
    // More effects than there are channels: the music must survive them.
    for (int i = 0; i < 40; ++i)
        audio_->playSound("button");
    EXPECT_TRUE(audio_->isMusicPlaying("bgm_main"));
    audio_->stopSound("button");
    EXPECT_TRUE(audio_->isMusicPlaying("bgm_main"));
    std::string why;
    const SdlMixer* mixer = SdlMixer::load(why);
    ASSERT_TRUE(mixer) << why;
    // -1 asks about all channels together. Only the music may be left, so stopSound has to end
    // every running copy of the effect.
    EXPECT_EQ(mixer->playing(-1), 1);
}

TEST_F(DummyAudio, UnknownAndEmptySoundsAreLoggedOnce)
{
    Log::clearHistory();
    audio_->playSound("missing");
    audio_->playSound("missing");
    audio_->addSound("silent", "SFX", {});
    audio_->playSound("silent");
    // Four calls but three lines: a log line for each call would fail here.
    EXPECT_EQ(Log::history().size(), 3u);
}

// The tracks are synthesized after start-up: a track asked for first waits for its samples.
TEST_F(DummyAudio, MusicAskedForBeforeItsSamplesStartsWhenTheyArrive)
{
    Log::clearHistory();
    audio_->playMusic("bgm_later", 0.0f);
    EXPECT_TRUE(audio_->isMusicPlaying("bgm_later"));
    audio_->addSound("bgm_later", "BGM", tone(22050));
    EXPECT_TRUE(audio_->isMusicPlaying("bgm_later"));
    EXPECT_TRUE(Log::history().empty());

    audio_->playMusic("bgm_other", 0.0f);
    // Withdraws the request while it still waits for samples, so the addSound below must not start
    // it.
    audio_->stopMusic(0.0f);
    audio_->addSound("bgm_other", "BGM", tone(22050));
    EXPECT_FALSE(audio_->isMusicPlaying("bgm_other"));
    EXPECT_FALSE(audio_->isMusicPlaying("bgm_later"));
}

TEST_F(DummyAudio, ReplacingASoundKeepsPlayingSafe)
{
    audio_->playMusic("bgm_main", 0.0f);
    // Swaps 44100 samples for 22050 while the track is running, so playback must not depend on the
    // replaced buffer.
    audio_->addSound("bgm_main", "BGM", tone(22050));
    audio_->setVolume("BGM", 0.5f);
    audio_->playMusic("bgm_main", 0.0f);
    EXPECT_TRUE(audio_->isMusicPlaying("bgm_main"));
}

TEST(SdlAudioWithoutDevice, StaysSilentAfterOneLogLine)
{
    // Copied into a string before setenv, which may invalidate the pointer that getenv returned.
    std::string saved = SDL_getenv("SDL_AUDIODRIVER") ? SDL_getenv("SDL_AUDIODRIVER") : "dummy";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Log::clearHistory();
    {
        SdlAudio audio;
        EXPECT_FALSE(audio.isOpen());
        audio.addSound("button", "SFX", tone(100));
        audio.playSound("button");
        audio.stopSound("button");
        audio.setVolume("SFX", 0.3f);
        audio.playMusic("bgm_main", 1.0f);
        // The requested track is remembered even though nothing can sound, so callers get the same
        // answers as with a device.
        EXPECT_TRUE(audio.isMusicPlaying("bgm_main"));
        audio.pauseMusic();
        audio.stopMusic(1.0f);
        EXPECT_FALSE(audio.isMusicPlaying("bgm_main"));
    }
    // Counted after the inner block, so the constructor, the calls and the destructor share this
    // one line.
    EXPECT_EQ(Log::history().size(), 1u);
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
}

}
