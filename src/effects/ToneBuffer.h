#pragma once
// A mono sound being synthesized: enveloped tones and noise bursts mixed in floats, then made into 16-bit samples.
#include <cstdint>
#include <vector>

enum class Wave {
    Sine,
    Triangle,
    // A warm square made of its first three odd harmonics, so high notes do not buzz.
    Square,
    // Two-operator FM with an inharmonic modulator whose depth follows the envelope: bells and music boxes.
    Bell,
    // FM with a clangy ratio: coins, caps and lids.
    Metal,
};

// Linear attack, decay to the sustain level, hold until the note ends, then release to silence.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 0.0f;
    float release = 0.05f;
};

struct Tone {
    float start = 0.0f;
    // How long the note is held before its release.
    float length = 0.1f;
    float frequency = 440.0f;
    // Glides exponentially to this frequency over the held length (0: no glide).
    float endFrequency = 0.0f;
    float volume = 1.0f;
    Wave wave = Wave::Sine;
    Envelope envelope;
    float vibratoDepth = 0.0f;
    float vibratoRate = 6.0f;
};

struct NoiseBurst {
    float start = 0.0f;
    float length = 0.05f;
    float volume = 1.0f;
    Envelope envelope;
    // 0 to 1: how much of the high end passes (1 is white noise).
    float brightness = 0.5f;
};

class ToneBuffer {
public:
    static constexpr int SAMPLE_RATE = 44100;

    // A looping buffer wraps whatever rings past its end onto its start, so it repeats without a seam.
    ToneBuffer(float seconds, bool loops);

    void add(const Tone& tone);
    void add(const NoiseBurst& noise);

    // Scaled so the loudest sample is `peak` of full scale; a one-shot sound fades in and out over a few
    // milliseconds so it never starts or stops with a click.
    std::vector<int16_t> toSamples(float peak) const;

    // Frequency of a MIDI note number (69 is A4, 440 Hz).
    static float midi(float note);

private:
    // Where a sound starting at `start` seconds writes its first sample (wrapped into a looping buffer).
    long firstIndex(float start) const;
    // Adds to the sample at `index` (dropped outside a one-shot buffer) and moves on to the next one.
    void mix(long& index, float value);

    std::vector<float> samples_;
    bool loops_;
    uint32_t noiseState_ = 0x9E3779B9u;
};
