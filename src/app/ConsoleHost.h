#pragma once
// What the automation console drives: the running game's scene, clock, input, frames and pictures.
#include <string>

class Clock;
class Input;
class ISaveStore;
class ISaveTransfer;
class LocalAdService;
class LocalPurchaseStore;
class Scene;

class ConsoleHost {
public:
    virtual ~ConsoleHost() = default;
    virtual Scene& scene() = 0;
    virtual Clock& clock() = 0;
    virtual Input& input() = 0;
    virtual ISaveStore& saveStore() = 0;
    // Runs frames of 1/60 s of game time; each first waits for the HTTP answers asked before it.
    virtual void runFrames(int frames) = 0;
    // Draws the frame as a window of `width` × `height` pixels would (letterboxed); 0 × 0 is the layout's
    // own 720 × 1280.
    virtual bool writeScreenshot(const std::string& path, int width = 0, int height = 0) = 0;
    virtual bool quitRequested() const = 0;
    // The local ad network the game shows its videos and banner through.
    virtual LocalAdService& ads() = 0;
    // The local store the shop sells through.
    virtual LocalPurchaseStore& purchases() = 0;
    // Export and import of the save, as the settings popup does them.
    virtual ISaveTransfer& saveTransfer() = 0;
};
