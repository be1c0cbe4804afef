#pragma once
// The real game, headless: its scene, shipped data, SQLite save in a temp dir, silent recording audio.
#include "core/jUserDefine.h"
#include "data/XmlParser.h"
#include "data/jDataManager.h"
#include "engine/Clock.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Services.h"
#include "game/jGameManager.h"
#include "platform/ads/LocalAdService.h"
#include "platform/headless/RecordingAudio.h"
#include "platform/http/HttpClient.h"
#include "platform/sqlite/SqliteSaveStore.h"
#include "platform/xml/LibXml.h"
#include "scene/SceneBuilder.h"
#include "support/RecordingShell.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

class GameFixture : public ::testing::Test {
protected:
    static constexpr double FRAME = 1.0 / 60.0;
    // Beyond a request's own deadline, for the watchdog that enforces it on a loaded machine.
    static constexpr std::chrono::seconds ANSWER_GRACE{10};

    void SetUp() override
    {
        dir = std::filesystem::temp_directory_path() /
            ("df-game-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        clock.setDeviceFollowsGameTime(true);
        if (auto start = DateTime::parse("2026-12-23 09:00:00"))
            clock.setDeviceNow(*start);
        openStore();
        LibXml::install();
        XmlParser::setResourceRoot(DF_ASSETS_DIR);
        XmlParser::setHttpClient(&http);
    }

    void TearDown() override
    {
        closeGame();
        std::filesystem::remove_all(dir);
    }

    void openStore() { store = std::make_unique<SqliteSaveStore>(dir / "save.db"); }

    // Builds and starts the game; `runStartUp` steps until the start-up sequence is through.
    void startGame(bool runStartUp = true)
    {
        if (seenOpening)
            markOpeningSeen();
        if (tutorialsDone)
            markTutorialsDone();
        Services::install(store.get(), &http, &audio, &shell);
        localAds = std::make_unique<LocalAdService>(adOptions, 11);
        Services::setAds(testAds ? testAds : localAds.get());
        jUserDefine::resetRunState();
        jDataManager::reset();
        scene = std::make_unique<Scene>(clock, input, random);
        SceneBuilder(*scene).build();
        scene->start();
        if (runStartUp)
            advance(7.0);
    }

    // A save without story flags gets those of a player who has seen the opening story and no other.
    void markOpeningSeen()
    {
        if (store->hasKey("STORY_OPEN_STATS"))
            return;
        std::vector<bool> stats(11, false);
        stats[0] = true;
        store->save("STORY_OPEN_STATS", stats);
    }

    // A save without tutorial flags gets every tutorial marked complete, so no lesson covers the factory.
    void markTutorialsDone()
    {
        for (int tutorial = 1; tutorial <= 9; ++tutorial) {
            const std::string key = "USER_DATA_TUTORIAL_" + std::to_string(tutorial);
            if (!store->hasKey(key))
                store->save(key, true);
        }
    }

    void closeGame()
    {
        if (scene)
            scene->notifyApplicationQuit();
        scene.reset();
        Services::clear();
    }

    // Each frame first waits, on the real clock, for the HTTP answers asked before it, as the console's
    // frames do: an answer reaches the game at the frame after its request, however loaded the machine.
    void step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) {
            EXPECT_TRUE(http.waitForAnswers(http.deadline() + ANSWER_GRACE)) << "an HTTP request outlived its deadline";
            http.poll();
            if (localAds && !testAds)
                localAds->tick(FRAME);
            scene->runFrame(FRAME);
        }
    }
    void advance(double seconds) { step(static_cast<int>(seconds / FRAME + 0.5)); }
    // Steps frames until `done` holds, at most `frames` of them; true when it held. For what follows an
    // answer from another thread (the time service): since each frame waits for the answers asked before
    // it, the frames it takes never depend on the machine's speed.
    template <class Done>
    bool stepUntilAnswered(Done done, int frames = 120)
    {
        for (int frame = 0; frame < frames && !done(); ++frame)
            step();
        return done();
    }

    GameObject* find(const std::string& path) const { return scene->find(path); }
    jGameManager& game() const { return *jGameManager::instance(); }

    // A save without story flags is that of a player who has seen the opening, so no dialogue covers the
    // factory and the conveyors run; tests of the opening itself clear this and start as a new player.
    bool seenOpening = true;
    // Likewise every tutorial counts as done; the tutorial's own tests clear this.
    bool tutorialsDone = true;
    std::filesystem::path dir;
    Clock clock;
    Input input;
    Random random{11};
    HttpClient http;
    RecordingAudio audio;
    RecordingShell shell;
    std::unique_ptr<SqliteSaveStore> store;
    // What the ad network does; a test may change it before startGame.
    LocalAdService::Options adOptions{0.5, 1.0, 15.0};
    std::unique_ptr<LocalAdService> localAds;
    // An ad network the test scripts itself, installed instead of the local one when set.
    IAdService* testAds = nullptr;
    std::unique_ptr<Scene> scene;
};
