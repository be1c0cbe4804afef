#pragma once
// Synthesizes the game's sound effects and its two music tracks in code, and hands them to the audio service.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class IAudio;

class SoundSynthesizer {
public:
    // Every effect under "SFX" and both tracks under "BGM", as 16-bit mono samples at 44.1 kHz.
    static void registerAll(IAudio& audio);
    // The effects alone (a few milliseconds); the tracks take far longer and can be made elsewhere.
    static void registerEffects(IAudio& audio);
    // Both tracks, named; touches nothing shared, so it may run on a worker thread.
    static std::vector<std::pair<std::string, std::vector<int16_t>>> synthesizeMusic();
    // The samples of one named sound; empty for a name it does not know.
    static std::vector<int16_t> synthesize(std::string_view name);

    static const std::vector<std::string>& effectNames();
    static const std::vector<std::string>& musicNames();
};
