/*
 * Fills a table of SDL2_mixer function pointers, from the linked library in the browser build and
 * from a shared library opened at run time elsewhere. There prefetch() starts one worker and
 * load() waits for its result; both reach it through a shared future guarded by a mutex, so the
 * library is opened at most once and a failure is remembered as well.
 */
#include "platform/sdl/SdlMixer.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>

#include <future>
#include <mutex>
#endif

namespace {

#ifdef __EMSCRIPTEN__
SdlMixer linked()
{
    // The values follow the order of SdlMixer's members, so a member added or moved there must be
    // changed here too.
    return {Mix_OpenAudio,   Mix_QuerySpec,      Mix_AllocateChannels, Mix_ReserveChannels, Mix_CloseAudio,
            Mix_QuickLoad_RAW, Mix_FreeChunk,    Mix_VolumeChunk,      Mix_PlayChannel,     Mix_FadeInChannel,
            Mix_FadeOutChannel, Mix_HaltChannel, Mix_Playing,          Mix_GetChunk,        Mix_Pause,
            Mix_Paused,      Mix_Resume};
}
#else
template <class Function>
bool find(void* library, const char* name, Function& into)
{
    into = reinterpret_cast<Function>(dlsym(library, name));
    return into != nullptr;
}

struct Loaded {
    SdlMixer functions;
    bool ok = false;
    std::string why;
};

Loaded loadLibrary()
{
    Loaded loaded;
    // Kept for the rest of the process: the mixer's thread may run until the very end.
    void* library = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        loaded.why = std::string("SDL2_mixer could not be loaded: ") + dlerror();
        return loaded;
    }
    SdlMixer& f = loaded.functions;
    // The chain stops at the first missing function and leaves the later pointers null; ok is then
    // false and load() hands out no table.
    loaded.ok = find(library, "Mix_OpenAudio", f.openAudio) && find(library, "Mix_QuerySpec", f.querySpec) &&
        find(library, "Mix_AllocateChannels", f.allocateChannels) &&
        find(library, "Mix_ReserveChannels", f.reserveChannels) && find(library, "Mix_CloseAudio", f.closeAudio) &&
        find(library, "Mix_QuickLoad_RAW", f.quickLoadRaw) && find(library, "Mix_FreeChunk", f.freeChunk) &&
        find(library, "Mix_VolumeChunk", f.volumeChunk) && find(library, "Mix_PlayChannel", f.playChannel) &&
        find(library, "Mix_FadeInChannel", f.fadeInChannel) &&
        find(library, "Mix_FadeOutChannel", f.fadeOutChannel) && find(library, "Mix_HaltChannel", f.haltChannel) &&
        find(library, "Mix_Playing", f.playing) && find(library, "Mix_GetChunk", f.chunkOn) &&
        find(library, "Mix_Pause", f.pause) && find(library, "Mix_Paused", f.paused) &&
        find(library, "Mix_Resume", f.resume);
    if (!loaded.ok)
        loaded.why = "SDL2_mixer lacks a function the game uses";
    return loaded;
}

std::mutex g_loadingMutex;
std::shared_future<Loaded> g_loading;
#endif

}

void SdlMixer::prefetch()
{
#ifndef __EMSCRIPTEN__
    std::lock_guard lock(g_loadingMutex);
    if (!g_loading.valid())
        g_loading = std::async(std::launch::async, loadLibrary).share();
#endif
}

const SdlMixer* SdlMixer::load(std::string& why)
{
#ifdef __EMSCRIPTEN__
    static const SdlMixer functions = linked();
    why.clear();
    return &functions;
#else
    prefetch();
    std::shared_future<Loaded> loading;
    {
        // The future is copied under the lock but waited on outside it, so a slow load does not
        // hold up another caller of prefetch().
        std::lock_guard lock(g_loadingMutex);
        loading = g_loading;
    }
    const Loaded& loaded = loading.get();
    why = loaded.why;
    // The pointer outlives the local copy of the future because g_loading keeps the same result.
    return loaded.ok ? &loaded.functions : nullptr;
#endif
}
