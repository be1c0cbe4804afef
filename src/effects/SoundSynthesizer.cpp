/*
 * Synthesizes the sound effects and two pieces of music as 16-bit samples. Each maker function
 * lays tones and noise bursts into a ToneBuffer at times in seconds and finishes by converting it
 * at a set peak. Two static tables tie sound names to makers, and registering, rendering by name
 * and listing names all go through them, so a new sound needs a maker and one table entry. Makers
 * keep no state between calls; asking for a sound again renders it again.
 */
#include "effects/SoundSynthesizer.h"

#include "effects/ToneBuffer.h"
#include "engine/IAudio.h"

#include <functional>
#include <utility>

namespace {

using Samples = std::vector<int16_t>;
using Maker = std::function<Samples()>;

// The level every effect maker passes to toSamples() at the end; the music uses the lower one
// below. The volumes inside a maker set the balance between its own layers.
constexpr float EFFECT_PEAK = 0.8f;
constexpr float MUSIC_PEAK = 0.7f;

// Takes a float so callers can add intervals directly: 12 is an octave, 7 a fifth, and 60 is
// middle C.
float note(float midiNumber) { return ToneBuffer::midi(midiNumber); }

// A plucked or struck note: quick attack, decay to silence within `ring` seconds.
Tone struck(float start, float midiNumber, float ring, Wave wave, float volume)
{
    // Decay lasts as long as the note and sustain is 0, so the level has all but gone when the
    // short release begins. When sizing a buffer, allow for start + ring + 0.03 seconds.
    return Tone{.start = start,
                .length = ring,
                .frequency = note(midiNumber),
                .volume = volume,
                .wave = wave,
                .envelope = {.attack = 0.004f, .decay = ring, .sustain = 0.0f, .release = 0.03f}};
}

Samples button()
{
    // A sine falling from 1250 to 700 within 0.05 seconds gives the click its body, and a much
    // shorter noise burst adds the contact. Both end well inside the 0.12 second buffer.
    ToneBuffer b(0.12f, false);
    b.add(Tone{.length = 0.05f,
               .frequency = 1250,
               .endFrequency = 700,
               .volume = 0.9f,
               .wave = Wave::Sine,
               .envelope = {.attack = 0.002f, .decay = 0.05f, .sustain = 0.0f, .release = 0.02f}});
    b.add(NoiseBurst{
        .length = 0.008f, .volume = 0.25f, .envelope = {.attack = 0.001f, .decay = 0.008f}, .brightness = 0.6f});
    return b.toSamples(EFFECT_PEAK);
}

Samples notEnough()
{
    ToneBuffer b(0.5f, false);
    // Shared by both notes so they sound like the same buzzer.
    Envelope buzz{.attack = 0.01f, .decay = 0.05f, .sustain = 0.7f, .release = 0.06f};
    b.add(Tone{.start = 0.0f,
               .length = 0.11f,
               .frequency = note(64),
               .volume = 0.6f,
               .wave = Wave::Square,
               .envelope = buzz,
               .vibratoDepth = 0.01f,
               .vibratoRate = 18});
    // The second note starts 0.04 seconds after the first one's length ends, lasts twice as long
    // and slides down two semitones, from 60 to 58.
    b.add(Tone{.start = 0.15f,
               .length = 0.22f,
               .frequency = note(60),
               .endFrequency = note(58),
               .volume = 0.6f,
               .wave = Wave::Square,
               .envelope = buzz,
               .vibratoDepth = 0.012f,
               .vibratoRate = 14});
    return b.toSamples(EFFECT_PEAK);
}

Samples upgrade()
{
    ToneBuffer b(0.75f, false);
    const float steps[] = {72, 76, 79, 84};
    // Climbs a C major chord to its octave at 0.065 second steps, each note doubled an octave
    // higher by a quiet square wave. Only the last note rings on.
    for (int i = 0; i < 4; ++i) {
        float start = 0.065f * static_cast<float>(i);
        b.add(struck(start, steps[i], i == 3 ? 0.45f : 0.12f, Wave::Triangle, 0.7f));
        b.add(struck(start, steps[i] + 12, i == 3 ? 0.35f : 0.08f, Wave::Square, 0.12f));
    }
    // Enters at 0.2, just after the last step at 0.195, and an octave above that step's 84.
    b.add(struck(0.2f, 96, 0.4f, Wave::Bell, 0.15f));
    return b.toSamples(EFFECT_PEAK);
}

Samples reward()
{
    ToneBuffer b(1.0f, false);
    // Three short notes at 0.09 second steps lead to the held one at 0.27, which continues the
    // same spacing and completes the rise 79, 84, 88, 91.
    b.add(struck(0.0f, 79, 0.1f, Wave::Square, 0.35f));
    b.add(struck(0.09f, 84, 0.1f, Wave::Square, 0.35f));
    b.add(struck(0.18f, 88, 0.1f, Wave::Square, 0.35f));
    b.add(Tone{.start = 0.27f,
               .length = 0.35f,
               .frequency = note(91),
               .volume = 0.45f,
               .wave = Wave::Triangle,
               .envelope = {.attack = 0.01f, .decay = 0.2f, .sustain = 0.5f, .release = 0.3f},
               .vibratoDepth = 0.006f});
    // The remainder cycles the pitch through 100, 102, 104, 100, 102, so the sparkle over the held
    // note doesn't simply climb.
    for (int i = 0; i < 5; ++i)
        b.add(struck(0.3f + 0.07f * static_cast<float>(i), 100 + static_cast<float>(i % 3) * 2, 0.18f, Wave::Bell,
                     0.12f));
    return b.toSamples(EFFECT_PEAK);
}

Samples buff()
{
    ToneBuffer b(0.8f, false);
    // The sweep rises about two octaves in 0.45 seconds. The five notes below start every 0.08
    // seconds, the last at 0.32, so all of them sound on top of it.
    b.add(Tone{.length = 0.45f,
               .frequency = 260,
               .endFrequency = 1050,
               .volume = 0.5f,
               .wave = Wave::Square,
               .envelope = {.attack = 0.02f, .decay = 0.1f, .sustain = 0.8f, .release = 0.2f},
               .vibratoDepth = 0.03f,
               .vibratoRate = 11});
    const float steps[] = {72, 76, 79, 84, 88};
    for (int i = 0; i < 5; ++i)
        b.add(struck(0.08f * static_cast<float>(i), steps[i], 0.15f, Wave::Triangle, 0.35f));
    return b.toSamples(EFFECT_PEAK);
}

Samples complete()
{
    ToneBuffer b(1.1f, false);
    // Three notes sound together here, so each has a modest volume.
    for (float n : {72.0f, 76.0f, 79.0f})
        b.add(struck(0.0f, n, 0.12f, Wave::Triangle, 0.4f));
    // The same chord an octave higher, held. It has the longest tail: 0.16 + 0.4 + 0.45 = 1.01
    // seconds, which the 1.1 second buffer must contain.
    for (float n : {84.0f, 88.0f, 91.0f}) {
        b.add(Tone{.start = 0.16f,
                   .length = 0.4f,
                   .frequency = note(n),
                   .volume = 0.35f,
                   .wave = Wave::Triangle,
                   .envelope = {.attack = 0.01f, .decay = 0.3f, .sustain = 0.45f, .release = 0.45f}});
        b.add(struck(0.16f, n + 12, 0.6f, Wave::Bell, 0.1f));
    }
    return b.toSamples(EFFECT_PEAK);
}

Samples toggle()
{
    ToneBuffer b(0.12f, false);
    b.add(struck(0.0f, 79, 0.035f, Wave::Square, 0.5f));
    // With its release this note ends at 0.045 + 0.045 + 0.03 = 0.12, exactly the buffer's length,
    // so lengthening it means lengthening the buffer too.
    b.add(struck(0.045f, 86, 0.045f, Wave::Square, 0.5f));
    return b.toSamples(EFFECT_PEAK);
}

Samples popup()
{
    ToneBuffer b(0.3f, false);
    b.add(Tone{.length = 0.13f,
               .frequency = 320,
               .endFrequency = 900,
               .volume = 0.7f,
               .wave = Wave::Sine,
               .envelope = {.attack = 0.01f, .decay = 0.1f, .sustain = 0.5f, .release = 0.1f}});
    // Starts and ends at twice the frequencies of the tone above over the same length, so it stays
    // an octave over it during the whole glide.
    b.add(Tone{.length = 0.13f,
               .frequency = 640,
               .endFrequency = 1800,
               .volume = 0.15f,
               .wave = Wave::Triangle,
               .envelope = {.attack = 0.01f, .decay = 0.1f, .sustain = 0.3f, .release = 0.08f}});
    return b.toSamples(EFFECT_PEAK);
}

Samples bubble()
{
    ToneBuffer b(0.25f, false);
    b.add(Tone{.length = 0.07f,
               .frequency = 380,
               .endFrequency = 1400,
               .volume = 0.8f,
               .wave = Wave::Sine,
               .envelope = {.attack = 0.003f, .decay = 0.07f, .sustain = 0.2f, .release = 0.04f}});
    // A second, quieter rise begins 0.01 seconds after the first one's length is over and goes
    // higher, to 1900.
    b.add(Tone{.start = 0.08f,
               .length = 0.05f,
               .frequency = 700,
               .endFrequency = 1900,
               .volume = 0.3f,
               .wave = Wave::Sine,
               .envelope = {.attack = 0.003f, .decay = 0.05f, .sustain = 0.1f, .release = 0.03f}});
    return b.toSamples(EFFECT_PEAK);
}

Samples recycle()
{
    ToneBuffer b(0.5f, false);
    b.add(Tone{.length = 0.25f,
               .frequency = 1180,
               .volume = 0.5f,
               .wave = Wave::Metal,
               .envelope = {.attack = 0.001f, .decay = 0.25f, .sustain = 0.0f, .release = 0.05f}});
    // Starts while the first clang is still decaying, so the two metallic pitches overlap. Its
    // frequency is about a third higher, close to a musical fourth.
    b.add(Tone{.start = 0.1f,
               .length = 0.3f,
               .frequency = 1570,
               .volume = 0.45f,
               .wave = Wave::Metal,
               .envelope = {.attack = 0.001f, .decay = 0.3f, .sustain = 0.0f, .release = 0.05f}});
    // A very short, bright burst gives the first clang a hard edge.
    b.add(NoiseBurst{
        .length = 0.015f, .volume = 0.2f, .envelope = {.attack = 0.001f, .decay = 0.015f}, .brightness = 0.9f});
    return b.toSamples(EFFECT_PEAK);
}

Samples newDough()
{
    ToneBuffer b(1.2f, false);
    const float steps[] = {77, 81, 84, 89};
    // Bell notes climb an F major chord, each with a shorter triangle note an octave below for
    // body. The last bell rings until 0.3 + 0.8 + 0.03 = 1.13 seconds, close to the buffer's 1.2.
    for (int i = 0; i < 4; ++i) {
        float start = 0.1f * static_cast<float>(i);
        b.add(struck(start, steps[i], i == 3 ? 0.8f : 0.35f, Wave::Bell, 0.45f));
        b.add(struck(start, steps[i] - 12, 0.2f, Wave::Triangle, 0.3f));
    }
    // Alternates between 101 and 104 every 0.06 seconds, a light trill over the final bell.
    for (int i = 0; i < 6; ++i)
        b.add(struck(0.35f + 0.06f * static_cast<float>(i), 101 + static_cast<float>(i % 2) * 3, 0.15f, Wave::Sine,
                     0.1f));
    return b.toSamples(EFFECT_PEAK);
}

Samples newStory()
{
    ToneBuffer b(1.6f, false);
    // A harp-like sweep up a major seventh chord over two octaves.
    const float chord[] = {0, 4, 7, 11};
    for (int i = 0; i < 9; ++i) {
        // The remainder picks the chord tone and the whole-number division the octave: i = 5 gives
        // 65 + 4 + 12 = 81, and i = 8 gives 65 + 0 + 24 = 89.
        float n = 65.0f + chord[i % 4] + 12.0f * static_cast<float>(i / 4);
        b.add(struck(0.05f * static_cast<float>(i), n, 0.9f, Wave::Bell, 0.3f));
    }
    // Takes over the sweep's last pitch, 89, 0.05 seconds after it is struck. Its tail runs to
    // 0.45 + 0.5 + 0.6 = 1.55 seconds, so the buffer can't be much shorter than 1.6.
    b.add(Tone{.start = 0.45f,
               .length = 0.5f,
               .frequency = note(89),
               .volume = 0.25f,
               .wave = Wave::Sine,
               .envelope = {.attack = 0.05f, .decay = 0.3f, .sustain = 0.6f, .release = 0.6f},
               .vibratoDepth = 0.005f});
    return b.toSamples(EFFECT_PEAK);
}

Samples gold()
{
    ToneBuffer b(0.5f, false);
    // A short note leads into a longer one a fourth higher, from 83 to 88, which begins as the
    // first one's length ends.
    b.add(struck(0.0f, 83, 0.07f, Wave::Square, 0.5f));
    b.add(Tone{.start = 0.07f,
               .length = 0.3f,
               .frequency = note(88),
               .volume = 0.5f,
               .wave = Wave::Square,
               .envelope = {.attack = 0.003f, .decay = 0.3f, .sustain = 0.0f, .release = 0.05f}});
    // A metallic shimmer an octave above the main note, struck at the same moment.
    b.add(struck(0.07f, 100, 0.25f, Wave::Metal, 0.12f));
    return b.toSamples(EFFECT_PEAK);
}

Samples gem()
{
    ToneBuffer b(0.7f, false);
    b.add(struck(0.0f, 88, 0.4f, Wave::Bell, 0.45f));
    b.add(struck(0.06f, 95, 0.45f, Wave::Bell, 0.4f));
    // Multiplying by 5 modulo 7 scatters the offsets as 0, 5, 3, 1, 6, 4. The glitter sounds
    // irregular yet is the same on every run, with no random source needed.
    for (int i = 0; i < 6; ++i)
        b.add(struck(0.1f + 0.045f * static_cast<float>(i), 100 + static_cast<float>((i * 5) % 7), 0.12f, Wave::Sine,
                     0.15f));
    return b.toSamples(EFFECT_PEAK);
}

// A note of a melody: where it starts in its bar and how long it lasts, in beats.
struct Step {
    // Counted from the start of the bar, so 0 up to but not including 4; the themes add the bar's
    // own start.
    float beat;
    float beats;
    float midi;
};

struct Chord {
    // From the start of the piece.
    float startBeat;
    float beats;
    // A MIDI number, like the voicing; the bass line works from this note alone.
    float bass;
    std::vector<float> voicing;
};

Samples mainTheme()
{
    // 150 beats a minute make a beat 0.4 seconds, so 16 bars of 4 beats last 25.6 seconds. The
    // buffer is sized from the same constants to match the score.
    constexpr float BEAT = 60.0f / 150.0f;
    constexpr int BARS = 16;
    ToneBuffer b(BEAT * 4.0f * BARS, true);

    // One inner list per bar, and the lengths in each add up to 4 beats. Bars are found by
    // position, so inserting a list shifts all that follow.
    const std::vector<std::vector<Step>> phrase{
        {{0, 1, 76}, {1, 1, 79}, {2, 1, 84}, {3, 1, 79}},
        {{0, 1, 83}, {1, 0.5f, 81}, {1.5f, 0.5f, 79}, {2, 2, 74}},
        {{0, 1, 84}, {1, 0.5f, 83}, {1.5f, 0.5f, 81}, {2, 1, 76}, {3, 1, 81}},
        {{0, 1, 81}, {1, 0.5f, 79}, {1.5f, 0.5f, 77}, {2, 2, 76}},
        {{0, 0.5f, 76}, {0.5f, 0.5f, 79}, {1, 1, 84}, {2, 1, 88}, {3, 0.5f, 86}, {3.5f, 0.5f, 84}},
        {{0, 2, 86}, {2, 1, 83}, {3, 1, 79}},
        {{0, 1, 81}, {1, 1, 84}, {2, 1, 89}, {3, 0.5f, 88}, {3.5f, 0.5f, 86}},
        {{0, 3, 86}, {3, 1, 83}},
    };
    const std::vector<std::vector<Step>> ending{
        {{0, 1, 81}, {1, 1, 84}, {2, 1, 83}, {3, 1, 86}},
        {{0, 3, 84}, {3, 1, 79}},
    };
    std::vector<std::vector<Step>> melody = phrase;
    // The tune plays once in full, then its first six bars return with a different two-bar close:
    // 8 + 6 + 2 = 16. The total must equal BARS, because the loop below indexes melody by bar
    // without a check.
    melody.insert(melody.end(), phrase.begin(), phrase.begin() + 6);
    melody.insert(melody.end(), ending.begin(), ending.end());

    // One chord a bar, except bar 15, which turns from F to G halfway.
    const Chord C{0, 4, 48, {60, 64, 67}}, G{0, 4, 43, {59, 62, 67}}, Am{0, 4, 45, {57, 60, 64}},
        F{0, 4, 41, {57, 60, 65}};
    std::vector<Chord> chords;
    // The chords above serve as templates; their start is replaced here by four beats for each
    // chord already in the list. These 14 fill beats 0 to 56.
    for (const Chord* c : {&C, &G, &Am, &F, &C, &G, &F, &G, &C, &G, &Am, &F, &C, &G})
        chords.push_back({4.0f * static_cast<float>(chords.size()), 4, c->bass, c->voicing});
    // The last two bars are written out because the pattern of one chord a bar breaks: two
    // half-bar chords at 56 and 58, then the closing C from 60 to 64, the end of the piece.
    chords.push_back({56, 2, F.bass, F.voicing});
    chords.push_back({58, 2, G.bass, G.voicing});
    chords.push_back({60, 4, C.bass, C.voicing});

    for (int bar = 0; bar < BARS; ++bar) {
        float barStart = BEAT * 4.0f * static_cast<float>(bar);
        for (const Step& s : melody[static_cast<std::size_t>(bar)]) {
            float start = barStart + s.beat * BEAT;
            // Holding a note for nine tenths of its written length lets it start fading before the
            // next begins, so repeated or neighbouring notes stay distinct. A one-beat note is
            // held 0.36 seconds.
            float held = s.beats * BEAT * 0.9f;
            b.add(Tone{.start = start,
                       .length = held,
                       .frequency = note(s.midi),
                       .volume = 0.5f,
                       .wave = Wave::Triangle,
                       .envelope = {.attack = 0.01f, .decay = 0.12f, .sustain = 0.6f, .release = 0.08f},
                       .vibratoDepth = s.beats >= 2 ? 0.004f : 0.0f});
            // A faint bell an octave up marks the start of each melody note.
            b.add(struck(start, s.midi + 12, 0.25f, Wave::Bell, 0.07f));
        }
        // Drums: kick on the strong beats, a soft snap on the others, a tick on every off-beat.
        for (int beat = 0; beat < 4; ++beat) {
            float at = barStart + BEAT * static_cast<float>(beat);
            // beat counts from 0, so the even values are the first and third beats. The kick is a
            // tone dropping quickly from 140 to 45 Hz, while the snap is plain noise.
            if (beat % 2 == 0)
                b.add(Tone{.start = at,
                           .length = 0.11f,
                           .frequency = 140,
                           .endFrequency = 45,
                           .volume = 0.55f,
                           .envelope = {.attack = 0.002f, .decay = 0.11f, .sustain = 0.0f, .release = 0.02f}});
            else
                b.add(NoiseBurst{.start = at,
                                 .length = 0.07f,
                                 .volume = 0.12f,
                                 .envelope = {.attack = 0.002f, .decay = 0.07f},
                                 .brightness = 0.45f});
            // Half a beat is 0.2 seconds, which puts the tick midway to the next beat.
            b.add(NoiseBurst{.start = at + BEAT * 0.5f,
                             .length = 0.02f,
                             .volume = 0.05f,
                             .envelope = {.attack = 0.001f, .decay = 0.02f},
                             .brightness = 0.95f});
        }
    }
    // Bass on beats 1 and 3 (root, then fifth), short chords on beats 2 and 4.
    for (const Chord& chord : chords) {
        // A four-beat chord runs this twice, at 0 and 2, and a two-beat chord once. Bar 15
        // therefore gets the root of F and then the root of G, still on beats 1 and 3.
        for (float beat = 0; beat < chord.beats; beat += 2) {
            float at = (chord.startBeat + beat) * BEAT;
            // Seven semitones make a fifth, so C plays 48 and then 55.
            float bass = chord.bass + (beat >= 2 ? 7.0f : 0.0f);
            b.add(Tone{.start = at,
                       .length = BEAT * 0.8f,
                       .frequency = note(bass),
                       .volume = 0.55f,
                       .wave = Wave::Triangle,
                       .envelope = {.attack = 0.005f, .decay = 0.2f, .sustain = 0.5f, .release = 0.05f}});
            // One beat after each bass note, which is what places the chords on beats 2 and 4.
            for (float n : chord.voicing)
                b.add(struck(at + BEAT, n, 0.16f, Wave::Square, 0.09f));
        }
    }
    return b.toSamples(MUSIC_PEAK);
}

Samples storyTheme()
{
    // At 76 beats a minute a beat is about 0.79 seconds, so the eight bars last about 25.3
    // seconds.
    constexpr float BEAT = 60.0f / 76.0f;
    constexpr int BARS = 8;
    ToneBuffer b(BEAT * 4.0f * BARS, true);
    // As in the main theme, one inner list per bar with lengths adding up to 4 beats; here two
    // bars share each source line. There must be as many lists as BARS.
    const std::vector<std::vector<Step>> melody{
        {{0, 1.5f, 81}, {1.5f, 0.5f, 79}, {2, 1, 77}, {3, 1, 72}}, {{0, 2, 79}, {2, 1, 76}, {3, 1, 72}},
        {{0, 1.5f, 77}, {1.5f, 0.5f, 76}, {2, 1, 74}, {3, 1, 69}}, {{0, 2, 74}, {2, 1, 72}, {3, 1, 70}},
        {{0, 1, 69}, {1, 1, 72}, {2, 1, 77}, {3, 1, 81}},          {{0, 3, 79}, {3, 1, 76}},
        {{0, 1, 77}, {1, 1, 74}, {2, 1, 70}, {3, 1, 74}},          {{0, 2, 72}, {2, 1, 76}, {3, 1, 79}},
    };
    // F, C over E, Dm, B flat, F, C over E, B flat, C: one a bar.
    const std::vector<Chord> chords{
        {0, 4, 41, {53, 57, 60}},  {4, 4, 40, {52, 55, 60}},  {8, 4, 38, {50, 53, 57}},  {12, 4, 46, {50, 53, 58}},
        {16, 4, 41, {53, 57, 60}}, {20, 4, 40, {52, 55, 60}}, {24, 4, 46, {50, 53, 58}}, {28, 4, 48, {52, 55, 60}},
    };
    // Positions within a chord's voicing, going up and back down twice in a bar. Every voicing in
    // this piece must therefore have at least three notes.
    const int arpeggio[] = {0, 1, 2, 1, 0, 1, 2, 1};
    for (int bar = 0; bar < BARS; ++bar) {
        float barStart = BEAT * 4.0f * static_cast<float>(bar);
        // The decay of 1.4 seconds is longer than most of the notes, so they are usually still
        // fading when their release begins, and the release then overlaps the next note.
        for (const Step& s : melody[static_cast<std::size_t>(bar)])
            b.add(Tone{.start = barStart + s.beat * BEAT,
                       .length = s.beats * BEAT,
                       .frequency = note(s.midi),
                       .volume = 0.45f,
                       .wave = Wave::Bell,
                       .envelope = {.attack = 0.005f, .decay = 1.4f, .sustain = 0.15f, .release = 0.4f}});
        // Chosen by bar number, so the list needs exactly one entry for each bar, in order.
        const Chord& chord = chords[static_cast<std::size_t>(bar)];
        float barLength = BEAT * 4.0f;
        for (float n : chord.voicing) {
            // A slow attack and a 0.9 second release make each chord swell in while the previous
            // one is still fading, so the harmony changes without a gap.
            b.add(Tone{.start = barStart,
                       .length = barLength,
                       .frequency = note(n),
                       .volume = 0.1f,
                       .wave = Wave::Sine,
                       .envelope = {.attack = 0.5f, .decay = 0.6f, .sustain = 0.8f, .release = 0.9f},
                       .vibratoDepth = 0.003f,
                       .vibratoRate = 4.5f});
            // A quiet layer an octave higher, tuned 0.3 percent sharp, about 5 cents, so it isn't
            // perfectly locked to the chord below.
            b.add(Tone{.start = barStart,
                       .length = barLength,
                       .frequency = note(n + 12) * 1.003f,
                       .volume = 0.035f,
                       .wave = Wave::Triangle,
                       .envelope = {.attack = 0.6f, .decay = 0.6f, .sustain = 0.7f, .release = 0.9f}});
        }
        b.add(Tone{.start = barStart,
                   .length = barLength * 0.9f,
                   .frequency = note(chord.bass),
                   .volume = 0.3f,
                   .wave = Wave::Triangle,
                   .envelope = {.attack = 0.05f, .decay = 1.0f, .sustain = 0.5f, .release = 0.5f}});
        for (int k = 0; k < 8; ++k) {
            // In the first bar the voicing 53, 57, 60 becomes 65, 69, 72, 69 and then repeats, one
            // note every half beat.
            float n = chord.voicing[static_cast<std::size_t>(arpeggio[k])] + 12.0f;
            b.add(struck(barStart + BEAT * 0.5f * static_cast<float>(k), n, 0.35f, Wave::Sine, 0.1f));
        }
    }
    return b.toSamples(MUSIC_PEAK);
}

const std::vector<std::pair<std::string, Maker>>& effects()
{
    // Maps each name to its maker. Building the table renders nothing; the cost comes when a maker
    // is called. Names should stay unique, since synthesize() returns the first match.
    static const std::vector<std::pair<std::string, Maker>> list{
        {"button", button},     {"notenough", notEnough},
        {"upgrade", upgrade},   {"reward", reward},
        {"buff", buff},         {"complete", complete},
        {"toggle", toggle},     {"popup", popup},
        {"bubble", bubble},     {"recycle", recycle},
        {"newdough", newDough}, {"newstory", newStory},
        {"gold", gold},         {"gem", gem},
    };
    return list;
}

const std::vector<std::pair<std::string, Maker>>& music()
{
    // The same kind of table, kept apart because music is registered in a different group and can
    // be rendered separately.
    static const std::vector<std::pair<std::string, Maker>> list{{"bgm_main", mainTheme}, {"bgm_story", storyTheme}};
    return list;
}

std::vector<std::string> namesOf(const std::vector<std::pair<std::string, Maker>>& list)
{
    std::vector<std::string> names;
    for (const auto& entry : list)
        names.push_back(entry.first);
    return names;
}

}

void SoundSynthesizer::registerAll(IAudio& audio)
{
    registerEffects(audio);
    // The rendered list lives until the loop ends, so each track's samples can be moved out
    // instead of copied; a track holds about 25 seconds of audio.
    for (auto& [name, samples] : synthesizeMusic())
        audio.addSound(name, "BGM", std::move(samples));
}

void SoundSynthesizer::registerEffects(IAudio& audio)
{
    // Every effect is rendered during this call, so its cost is that of all the makers together.
    for (const auto& [name, make] : effects())
        audio.addSound(name, "SFX", make());
}

// Renders the tracks without needing an IAudio, so a caller can do this work apart from
// registering the results.
std::vector<std::pair<std::string, std::vector<int16_t>>> SoundSynthesizer::synthesizeMusic()
{
    std::vector<std::pair<std::string, std::vector<int16_t>>> tracks;
    for (const auto& [name, make] : music())
        tracks.emplace_back(name, make());
    return tracks;
}

std::vector<int16_t> SoundSynthesizer::synthesize(std::string_view name)
{
    // Effects are searched before music, one name at a time. An unknown name falls through to an
    // empty vector, so callers can test for that; a known one is rendered anew on each call.
    for (const auto* list : {&effects(), &music()})
        for (const auto& [known, make] : *list)
            if (known == name)
                return make();
    return {};
}

const std::vector<std::string>& SoundSynthesizer::effectNames()
{
    // Collected from the table on first use, in table order, and kept for the whole run, so
    // callers may hold on to the reference.
    static const std::vector<std::string> names = namesOf(effects());
    return names;
}

const std::vector<std::string>& SoundSynthesizer::musicNames()
{
    static const std::vector<std::string> names = namesOf(music());
    return names;
}
