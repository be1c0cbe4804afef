#pragma once
// The program: installs the services for the chosen run mode, builds the scene and runs its frames.
#include "app/ConsoleHost.h"
#include "app/Options.h"
#include "engine/Clock.h"
#include "engine/DrawList.h"
#include "engine/Input.h"
#include "engine/Random.h"

#include <chrono>
#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class DesktopShell;
class HttpClient;
class IAudio;
class INotifier;
class IRenderer;
class LocalAdService;
class LocalPurchaseStore;
class SaveTransfer;
class SdlWindow;
class SqliteSaveStore;

class GameApp : public ConsoleHost {
public:
    explicit GameApp(Options options);
    ~GameApp() override;

    int run();
    // Installs the services and builds and starts the scene, without running a frame (benchmarks
    // and tools drive the frames themselves).
    bool start();

    Scene& scene() override { return *scene_; }
    Clock& clock() override { return clock_; }
    Input& input() override { return input_; }
    ISaveStore& saveStore() override;
    void runFrames(int frames) override;
    bool writeScreenshot(const std::string& path, int width = 0, int height = 0) override;
    bool quitRequested() const override;
    LocalAdService& ads() override { return *ads_; }
    LocalPurchaseStore& purchases() override { return *purchases_; }
    ISaveTransfer& saveTransfer() override;

private:
    void loadSettings();
    void buildScene();
    // A save found damaged in play is recovered by the store, and the game starts again from it.
    void recoverIfDamaged();
    // An import the player asked for replaces the save between frames, and the game starts again from it.
    void applyImportIfAsked();
    // The language: --lang, else the one saved in the settings, else the locale's.
    void chooseLanguage();
    void applyLanguageIfAsked();
    // Every frame's end: the two ways the save can change under the game.
    void afterFrame();
    using Steady = std::chrono::steady_clock;
    // What the window's frames carry from one to the next.
    struct WindowLoop {
        explicit WindowLoop(SdlWindow& shown);
        SdlWindow& window;
        DrawList frame;
        Steady::time_point last;
        int frames = 0;
        int drawn = 0;
        // Frames in a row that changed nothing on the screen.
        int unchanged = 0;
        // The language the window's title is in.
        std::string titleLanguage;
    };
    int runWindow(SdlWindow& window);
    // One frame in the window: events, the game, the drawing; false once the window closes or the
    // screenshot asked for is written.
    bool windowFrame(WindowLoop& loop);
    void drawWindow(WindowLoop& loop);
    // The window opens before the save says which language to speak: its title follows the texts'.
    static void showTitle(WindowLoop& loop);
    // Window runs only: the effects at once, the tracks on a worker thread (they take longest to make).
    void synthesizeSounds();
    // Hands the tracks to the audio service once the worker has made them.
    void addMusicWhenReady();
    double frameSeconds() const;
    // Before a headless frame: waits on the real clock for every HTTP answer asked before it and hands
    // them over, so an answer (or its failure) reaches the game at the frame after its request however
    // long it took, and a script plays the same on every run and machine. The window only polls.
    void takeAnswers();
    // One frame of the game: the ad network's answers, then the scene.
    void runFrame(double seconds);
    // Ends a run that could not start (exit code 2) once the launch's background work is through.
    int stopBeforeStart();
    int runHeadless();
    int checkData();
    void shutDown();
    std::string saveNotice() const;

    Options options_;
    Clock clock_;
    Input input_;
    Random random_;
    std::unique_ptr<SqliteSaveStore> store_;
    std::unique_ptr<SaveTransfer> transfer_;
    std::unique_ptr<INotifier> notifier_;
    std::unique_ptr<HttpClient> http_;
    std::unique_ptr<IAudio> audio_;
    // Declared after the audio, so it is waited for before the audio goes.
    std::future<std::vector<std::pair<std::string, std::vector<int16_t>>>> music_;
    std::unique_ptr<DesktopShell> shell_;
    // Outlives the scene: the video or banner it shows goes with the scene first.
    std::unique_ptr<LocalAdService> ads_;
    // Outlives the scene too; it keeps its transactions in the save file, so it goes before the save store.
    std::unique_ptr<LocalPurchaseStore> purchases_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<IRenderer> offscreen_;
    // The output size the offscreen renderer was made for.
    int offscreenWidth_ = 0;
    int offscreenHeight_ = 0;
    bool shutDown_ = false;
};
