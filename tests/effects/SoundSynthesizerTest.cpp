// Every named sound is registered in its category, audible, unclipped, click-free, and music loops without a seam.
#include "effects/SoundSynthesizer.h"
#include "platform/headless/RecordingAudio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

namespace {

// The order matters as well as the names: the last test compares this list, and the one for music,
// directly with what the synthesizer reports.
const std::vector<std::string> EFFECTS{"button", "notenough", "upgrade", "reward",   "buff",     "complete", "toggle",
                                       "popup",  "bubble",    "recycle", "newdough", "newstory", "gold",     "gem"};
const std::vector<std::string> MUSIC{"bgm_main", "bgm_story"};

// Samples per second, used to turn lengths in samples into time.
constexpr int RATE = 44100;

// Widens each sample before taking its size, because -32768 has no positive counterpart in 16
// bits. Silence and an empty sound both give 0.
int peakOf(const std::vector<int16_t>& s)
{
    int peak = 0;
    for (int16_t v : s)
        peak = std::max(peak, std::abs(static_cast<int>(v)));
    return peak;
}

// Sums in double, since the squares of a long track would overflow an int. The divisor is at least
// 1, so an empty sound gives 0 and not a division by zero.
double rmsOf(const std::vector<int16_t>& s)
{
    double sum = 0.0;
    for (int16_t v : s)
        sum += static_cast<double>(v) * v;
    return std::sqrt(sum / static_cast<double>(std::max<std::size_t>(s.size(), 1)));
}

// The subtraction is done in int, where even the widest jump of 65535 fits. Fewer than two samples
// give 0.
int largestStep(const std::vector<int16_t>& s)
{
    int step = 0;
    for (std::size_t i = 1; i < s.size(); ++i)
        step = std::max(step, std::abs(s[i] - s[i - 1]));
    return step;
}

TEST(SoundSynthesizer, RegistersEveryEffectAndTrackInItsCategory)
{
    RecordingAudio audio;
    SoundSynthesizer::registerAll(audio);
    for (const auto& name : EFFECTS) {
        EXPECT_TRUE(audio.hasSound(name)) << name;
        EXPECT_EQ(audio.categoryOf(name), "SFX") << name;
    }
    for (const auto& name : MUSIC) {
        EXPECT_TRUE(audio.hasSound(name)) << name;
        EXPECT_EQ(audio.categoryOf(name), "BGM") << name;
    }
    // Together with the loops above this shows that each name is registered once and nothing else
    // is asked of the audio.
    EXPECT_EQ(audio.requests().size(), EFFECTS.size() + MUSIC.size());
    for (const AudioRequest& request : audio.requests()) {
        EXPECT_EQ(request.kind, AudioRequest::Kind::AddSound);
        EXPECT_GT(request.value, 0.0f) << request.name;
    }
}

TEST(SoundSynthesizer, EffectsAreShortAudibleUnclippedAndStartAndEndInSilence)
{
    // Holds whole sample lists, so insertion fails if two names give exactly the same sound.
    std::set<std::vector<int16_t>> distinct;
    for (const auto& name : EFFECTS) {
        SCOPED_TRACE(name);
        std::vector<int16_t> s = SoundSynthesizer::synthesize(name);
        // 2205 samples, a twentieth of a second; the upper limit of 88200 samples is two seconds.
        ASSERT_GT(s.size(), static_cast<std::size_t>(RATE / 20));
        EXPECT_LT(s.size(), static_cast<std::size_t>(RATE * 2));
        // 32767 is the largest 16-bit sample, so a peak that stays under it has not been cut off
        // at the top.
        EXPECT_LT(peakOf(s), 32767);
        EXPECT_GT(peakOf(s), 16000);
        EXPECT_GT(rmsOf(s), 1000.0);
        // A sound that begins or ends far from zero makes a click; 64 is about 0.2 percent of full
        // scale.
        EXPECT_LE(std::abs(s.front()), 64);
        EXPECT_LE(std::abs(s.back()), 64);
        EXPECT_TRUE(distinct.insert(s).second) << "sounds like another effect";
    }
}

TEST(SoundSynthesizer, MusicLastsLongEnoughAndLoopsWithoutASeam)
{
    for (const auto& name : MUSIC) {
        SCOPED_TRACE(name);
        std::vector<int16_t> s = SoundSynthesizer::synthesize(name);
        // At least 16 and at most 30 seconds, so that the loop does not repeat too soon.
        EXPECT_GE(s.size(), static_cast<std::size_t>(RATE * 16));
        EXPECT_LE(s.size(), static_cast<std::size_t>(RATE * 30));
        EXPECT_LT(peakOf(s), 32767);
        EXPECT_GT(rmsOf(s), 1500.0);
        // The jump from the last sample back to the first is no larger than any step inside the track.
        EXPECT_LE(std::abs(s.front() - s.back()), largestStep(s));
        // And the tail rings on into the start: the track does not fall silent at its seam.
        EXPECT_GT(rmsOf({s.end() - RATE / 10, s.end()}), 300.0);
    }
}

TEST(SoundSynthesizer, SynthesisIsRepeatableAndUnknownNamesGiveNothing)
{
    // Both calls must give the same samples, so any noise in a sound has to come from a repeatable
    // sequence.
    EXPECT_EQ(SoundSynthesizer::synthesize("gold"), SoundSynthesizer::synthesize("gold"));
    EXPECT_TRUE(SoundSynthesizer::synthesize("no_such_sound").empty());
    EXPECT_EQ(SoundSynthesizer::effectNames(), EFFECTS);
    EXPECT_EQ(SoundSynthesizer::musicNames(), MUSIC);
}

}
