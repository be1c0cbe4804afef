/*
 * Mixes tones and noise bursts into one float buffer and turns the sum into 16-bit samples. Both
 * add methods walk a sound sample by sample, shape it with envelopeAt and hand each value to mix,
 * which owns the position and the wrapping of looping buffers. Values add up without a limit while
 * mixing; toSamples scales them at the end, so a sound's volume only counts relative to the others
 * in the same buffer. It leaves the buffer unchanged.
 */
#include "effects/ToneBuffer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

constexpr int TABLE_SIZE = 4096;
constexpr float RATE = static_cast<float>(ToneBuffer::SAMPLE_RATE);

// One period of a sine; looked up instead of computed, which keeps start-up synthesis quick.
const std::array<float, TABLE_SIZE + 1>& sineTable()
{
    // Built once, on the first call. The extra last entry repeats the start of the period, so
    // interpolating from entry 4095 has a right-hand neighbour.
    static const auto table = [] {
        std::array<float, TABLE_SIZE + 1> t{};
        for (int i = 0; i <= TABLE_SIZE; ++i)
            t[static_cast<std::size_t>(i)] =
                static_cast<float>(std::sin(2.0 * std::numbers::pi * static_cast<double>(i) / TABLE_SIZE));
        return t;
    }();
    return table;
}

// Sine of a phase in turns (any real number).
float sine(float turns)
{
    const auto& table = sineTable();
    // Subtracting the floor also wraps negative phases forward: −0.25 turns becomes 0.75, table
    // position 3072.
    float wrapped = turns - std::floor(turns);
    float position = wrapped * static_cast<float>(TABLE_SIZE);
    auto index = static_cast<std::size_t>(position);
    float fraction = position - static_cast<float>(index);
    return table[index] + (table[index + 1] - table[index]) * fraction;
}

float envelopeAt(const Envelope& e, float length, float t)
{
    if (t < 0.0f)
        return 0.0f;
    float held;
    // Time stops at the note's end, so a note cut short in its attack releases from the level it
    // reached: attack 0.1 and length 0.05 give 0.5, which then falls to 0.
    float time = std::min(t, length);
    if (time < e.attack)
        held = time / std::max(e.attack, 1e-5f);
    else if (time < e.attack + e.decay)
        held = 1.0f + (e.sustain - 1.0f) * (time - e.attack) / std::max(e.decay, 1e-5f);
    else
        held = e.sustain;
    if (t <= length)
        return held;
    float released = t - length;
    if (released >= e.release)
        return 0.0f;
    return held * (1.0f - released / std::max(e.release, 1e-5f));
}

float wave(Wave kind, float phase, float level)
{
    switch (kind) {
    case Wave::Sine: return sine(phase);
    case Wave::Triangle: {
        float p = phase - std::floor(phase);
        // Starts at its peak: phase 0 gives 1, 0.25 gives 0 and 0.5 gives −1.
        return 4.0f * std::abs(p - 0.5f) - 1.0f;
    }
    case Wave::Square: return 0.8f * (sine(phase) + sine(3.0f * phase) / 3.0f + sine(5.0f * phase) / 5.0f);
    case Wave::Bell: return sine(phase + 0.35f * level * sine(3.5f * phase));
    case Wave::Metal: return sine(phase + 0.5f * level * sine(2.76f * phase) + 0.2f * level * sine(5.4f * phase));
    }
    return 0.0f;
}

}

// At least one sample is kept even for zero seconds, since firstIndex divides by the size when
// looping.
ToneBuffer::ToneBuffer(float seconds, bool loops)
    : samples_(static_cast<std::size_t>(std::max(1.0f, std::round(seconds * RATE))), 0.0f), loops_(loops)
{
}

float ToneBuffer::midi(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

long ToneBuffer::firstIndex(float start) const
{
    long index = std::lround(start * RATE);
    auto size = static_cast<long>(samples_.size());
    // The second modulo handles negative starts: with 100 samples, −30 becomes 70. A one-shot
    // keeps −30, and mix drops samples until the index reaches 0.
    return loops_ ? ((index % size) + size) % size : index;
}

void ToneBuffer::mix(long& index, float value)
{
    auto size = static_cast<long>(samples_.size());
    if (index >= 0 && index < size)
        samples_[static_cast<std::size_t>(index)] += value;
    // Advances even when the sample was dropped, so a sound that begins before the buffer stays in
    // time.
    ++index;
    if (loops_ && index == size)
        index = 0;
}

void ToneBuffer::add(const Tone& tone)
{
    // Envelope, glide and vibrato are exact every BLOCK samples (under a millisecond) and held or drawn
    // straight in between, which keeps the per-sample work to one oscillator step.
    constexpr long BLOCK = 32;
    long index = firstIndex(tone.start);
    long count = std::lround((tone.length + tone.envelope.release) * RATE);
    // The logarithm makes equal times cover equal musical intervals: 440 to 880 passes about 622
    // halfway. Past the held length the pitch stays at the end frequency.
    float glide = tone.endFrequency > 0.0f ? std::log(tone.endFrequency / tone.frequency) : 0.0f;
    float phase = 0.0f;
    for (long blockStart = 0; blockStart < count; blockStart += BLOCK) {
        long blockEnd = std::min(blockStart + BLOCK, count);
        float t = static_cast<float>(blockStart) / RATE;
        float from = envelopeAt(tone.envelope, tone.length, t);
        float to = envelopeAt(tone.envelope, tone.length, static_cast<float>(blockEnd) / RATE);
        float slope = (to - from) / static_cast<float>(blockEnd - blockStart);
        float frequency = tone.frequency;
        if (glide != 0.0f)
            frequency *= std::exp(glide * std::min(t / tone.length, 1.0f));
        if (tone.vibratoDepth > 0.0f)
            frequency *= 1.0f + tone.vibratoDepth * sine(tone.vibratoRate * t);
        float step = frequency / RATE;
        float level = from;
        for (long i = blockStart; i < blockEnd; ++i) {
            // Phase is accumulated, not computed from the time, so a frequency change between
            // blocks bends the wave without a jump.
            phase += step;
            if (phase >= 1.0f)
                phase -= 1.0f;
            mix(index, tone.volume * level * wave(tone.wave, phase, level));
            level += slope;
        }
    }
}

void ToneBuffer::add(const NoiseBurst& noise)
{
    long index = firstIndex(noise.start);
    long count = std::lround((noise.length + noise.envelope.release) * RATE);
    float smoothing = std::clamp(noise.brightness, 0.02f, 1.0f);
    float filtered = 0.0f;
    for (long i = 0; i < count; ++i) {
        // The xorshift state carries on from burst to burst, so two equal bursts differ and
        // reordering them changes the samples. It must never be zero, or it would stay zero.
        noiseState_ ^= noiseState_ << 13;
        noiseState_ ^= noiseState_ >> 17;
        noiseState_ ^= noiseState_ << 5;
        float white = static_cast<float>(noiseState_) / 2147483648.0f - 1.0f;
        // One-pole low-pass: smoothing 1 passes the white noise unchanged, smaller values follow
        // it more slowly.
        filtered += (white - filtered) * smoothing;
        float t = static_cast<float>(i) / RATE;
        mix(index, noise.volume * envelopeAt(noise.envelope, noise.length, t) * filtered);
    }
}

std::vector<int16_t> ToneBuffer::toSamples(float peak) const
{
    float loudest = 0.0f;
    for (float s : samples_)
        loudest = std::max(loudest, std::abs(s));
    // A silent buffer gets gain 0 instead of a division by zero.
    float gain = loudest > 0.0f ? std::clamp(peak, 0.0f, 1.0f) * 32767.0f / loudest : 0.0f;
    std::vector<int16_t> out(samples_.size());
    // 176 samples at 44100 Hz, capped at half the sound so the two fades cannot overlap. Loops get
    // none, as a fade would be heard at every repeat.
    const std::size_t fade =
        loops_ ? 0 : std::min<std::size_t>(static_cast<std::size_t>(RATE * 0.004f), out.size() / 2);
    for (std::size_t i = 0; i < out.size(); ++i) {
        float edge = 1.0f;
        if (i < fade)
            edge = static_cast<float>(i) / static_cast<float>(fade);
        else if (out.size() - 1 - i < fade)
            edge = static_cast<float>(out.size() - 1 - i) / static_cast<float>(fade);
        float value = std::clamp(samples_[i] * gain * edge, -32767.0f, 32767.0f);
        out[i] = static_cast<int16_t>(std::lround(value));
    }
    return out;
}
