#pragma once
// The SDL2_mixer functions the game plays its sounds with. The desktop loads the library (and the codec
// libraries under it, a dozen the game never uses) when the first sound device opens, so a headless run
// never loads it; the browser build links them in.
#include <SDL_mixer.h>

#include <string>

struct SdlMixer {
    decltype(&Mix_OpenAudio) openAudio = nullptr;
    decltype(&Mix_QuerySpec) querySpec = nullptr;
    decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
    decltype(&Mix_ReserveChannels) reserveChannels = nullptr;
    decltype(&Mix_CloseAudio) closeAudio = nullptr;
    decltype(&Mix_QuickLoad_RAW) quickLoadRaw = nullptr;
    decltype(&Mix_FreeChunk) freeChunk = nullptr;
    decltype(&Mix_VolumeChunk) volumeChunk = nullptr;
    decltype(&Mix_PlayChannel) playChannel = nullptr;
    decltype(&Mix_FadeInChannel) fadeInChannel = nullptr;
    decltype(&Mix_FadeOutChannel) fadeOutChannel = nullptr;
    decltype(&Mix_HaltChannel) haltChannel = nullptr;
    decltype(&Mix_Playing) playing = nullptr;
    decltype(&Mix_GetChunk) chunkOn = nullptr;
    decltype(&Mix_Pause) pause = nullptr;
    decltype(&Mix_Paused) paused = nullptr;
    decltype(&Mix_Resume) resume = nullptr;

    // Starts loading the library on a worker thread, so the window can open meanwhile. Calling it again
    // does nothing.
    static void prefetch();
    // The functions, loaded once per process (waiting for prefetch, or loading them now); null, with the
    // reason in `why`, when the library is missing or lacks one of them.
    static const SdlMixer* load(std::string& why);
};
