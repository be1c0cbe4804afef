/*
 * Exercises an audio backend that writes down each call as an AudioRequest and keeps music, volume
 * and sound state beside that list. One test compares the complete list; the other reads the state
 * back after each change.
 */
#include "platform/headless/RecordingAudio.h"

#include <gtest/gtest.h>

namespace {

using Kind = AudioRequest::Kind;

TEST(RecordingAudio, RecordsEveryRequestInOrder)
{
    RecordingAudio audio;
    audio.addSound("button", "SFX", std::vector<int16_t>(441, 0));
    audio.addSound("bgm_main", "BGM", std::vector<int16_t>(44100, 0));
    audio.playMusic("bgm_main", 1.5f);
    audio.playSound("button");
    audio.stopSound("button");
    audio.pauseMusic();
    audio.resumeMusic();
    audio.setVolume("SFX", 0.25f);
    audio.stopMusic(0.5f);

    // The number in a request depends on its kind: the sample count for AddSound, the float
    // argument for music and volume calls, and 0 where the call has none.
    std::vector<AudioRequest> expected = {
        {Kind::AddSound, "button", "SFX", 441.0f}, {Kind::AddSound, "bgm_main", "BGM", 44100.0f},
        {Kind::PlayMusic, "bgm_main", "", 1.5f},   {Kind::PlaySound, "button", "", 0.0f},
        {Kind::StopSound, "button", "", 0.0f},     {Kind::PauseMusic, "", "", 0.0f},
        {Kind::ResumeMusic, "", "", 0.0f},         {Kind::SetVolume, "SFX", "", 0.25f},
        {Kind::StopMusic, "", "", 0.5f},
    };
    EXPECT_EQ(audio.requests(), expected);
}

TEST(RecordingAudio, TracksMusicVolumesAndSounds)
{
    RecordingAudio audio;
    audio.addSound("reward", "SFX", {1, 2, 3});
    EXPECT_TRUE(audio.hasSound("reward"));
    EXPECT_EQ(audio.categoryOf("reward"), "SFX");
    EXPECT_FALSE(audio.hasSound("missing"));
    EXPECT_EQ(audio.categoryOf("missing"), "");

    EXPECT_EQ(audio.currentMusic(), "");
    audio.playMusic("bgm_a", 0.0f);
    // A second track replaces the first with no stop between them.
    audio.playMusic("bgm_b", 1.0f);
    EXPECT_EQ(audio.currentMusic(), "bgm_b");
    EXPECT_TRUE(audio.isMusicPlaying("bgm_b"));
    EXPECT_FALSE(audio.isMusicPlaying("bgm_a"));
    audio.pauseMusic();
    EXPECT_TRUE(audio.musicPaused());
    // A paused track still counts as playing; only musicPaused tells the difference.
    EXPECT_TRUE(audio.isMusicPlaying("bgm_b"));
    audio.resumeMusic();
    EXPECT_FALSE(audio.musicPaused());
    audio.stopMusic(1.0f);
    EXPECT_EQ(audio.currentMusic(), "");
    EXPECT_FALSE(audio.isMusicPlaying("bgm_b"));
    // With no music, currentMusic is the empty string, yet asking for the empty name must not
    // report a match.
    EXPECT_FALSE(audio.isMusicPlaying(""));

    // A category that was never set starts at 1. Values are clamped to 0 to 1, so 2 becomes 1 and
    // -1 becomes 0.
    EXPECT_FLOAT_EQ(audio.volume("BGM"), 1.0f);
    audio.setVolume("BGM", 2.0f);
    EXPECT_FLOAT_EQ(audio.volume("BGM"), 1.0f);
    audio.setVolume("BGM", -1.0f);
    EXPECT_FLOAT_EQ(audio.volume("BGM"), 0.0f);

    audio.playSound("reward");
    // Unknown names are recorded as well, in call order.
    audio.playSound("missing");
    audio.playSound("reward");
    EXPECT_EQ(audio.soundsPlayed(), (std::vector<std::string>{"reward", "missing", "reward"}));

    // Empties only the request list; registered sounds and volumes stay.
    audio.clearRequests();
    EXPECT_TRUE(audio.requests().empty());
    EXPECT_TRUE(audio.hasSound("reward"));
    EXPECT_FLOAT_EQ(audio.volume("BGM"), 0.0f);
}

}
