#include "app/GameApp.h"

#include "app/Console.h"
#include "app/DataLocator.h"
#include "core/jUserDefine.h"
#include "data/SaveAccess.h"
#include "data/XmlParser.h"
#include "data/jDataChecker.h"
#include "data/jDataManager.h"
#include "engine/Catalogue.h"
#include "data/jUserData.h"
#include "effects/SoundSynthesizer.h"
#include "effects/SpriteCache.h"
#include "effects/SpritePainter.h"
#include "engine/DrawList.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Services.h"
#include "game/jGameManager.h"
#include "platform/ads/LocalAdService.h"
#include "platform/headless/RecordingAudio.h"
#include "platform/http/HttpClient.h"
#include "platform/notify/DesktopNotifier.h"
#include "platform/notify/RecordingNotifier.h"
#include "platform/sdl/FontLocator.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlMixer.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/shell/DesktopShell.h"
#include "platform/sqlite/SaveTransfer.h"
#include "platform/sqlite/SqliteSaveStore.h"
#include "platform/store/LocalPurchaseStore.h"
#include "platform/xml/LibXml.h"
#include "scene/SceneBuilder.h"
#ifdef __EMSCRIPTEN__
#include "app/web/BrowserConsole.h"
#include "platform/web/BrowserPage.h"
#endif
#include "ui/jSettingManager.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <string_view>

#include <unistd.h>

namespace {
// Headless runs always step in sixtieths of a second.
constexpr double FRAME = 1.0 / 60.0;

// Set by SIGINT/SIGTERM (Ctrl+C, logging out): the loop ends at the next frame and the game saves.
volatile std::sig_atomic_t g_stopSignal = 0;
void onStopSignal(int) { g_stopSignal = 1; }
// A stall longer than this (a drag of the window, a breakpoint) is not replayed as game time.
constexpr double MAX_FRAME_TIME = 0.1;
// After a second in which no frame changed the picture, the window steps the game 15 times a second
// until a frame changes it again: a screen at rest costs a quarter, and a change shows at most 1/15 s late.
constexpr int FRAMES_BEFORE_REST = 60;
constexpr double RESTING_FRAME = 1.0 / 15.0;
constexpr Color CLEAR{30, 20, 14, 255};
// What a crash point ends the process with: the code of a SIGKILL seen by a shell.
constexpr int CRASH_EXIT_CODE = 137;
// How much longer than a request's own deadline a headless frame waits for its answer: the watchdog that
// enforces the deadline may itself run late on a loaded machine.
constexpr std::chrono::seconds ANSWER_GRACE{10};

std::filesystem::path configDir()
{
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "doughfactory";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".config" / "doughfactory";
    return {};
}

// For the crash tests: DOUGHFACTORY_CRASH_AT names a moment of a purchase or of a group of writes saved
// together (the offline reward's "before_/in_/after_offline_collect", a purchase's "…_purchase") or the
// write of one key ("write_USER_DATA_GOLD") at which the process ends at once, as a kill would end it,
// with nothing flushed or closed.
std::function<void(std::string_view)> crashPoint()
{
    const char* named = std::getenv("DOUGHFACTORY_CRASH_AT");
    if (!named || !*named)
        return {};
    return [point = std::string(named)](std::string_view reached) {
        if (reached == point)
            _exit(CRASH_EXIT_CODE);
    };
}

std::string assetsDir() { return DataLocator::dataDir().string(); }
}

GameApp::GameApp(Options options) : options_(std::move(options)) {}

GameApp::~GameApp()
{
    shutDown();
    scene_.reset();
    Services::clear();
}

void GameApp::loadSettings()
{
    Settings& settings = Services::settings();
    settings.setDefault("store.package", "com.doughfactory.game");
    settings.setDefault("store.appstore_page", "https://apps.apple.com/app/doughfactory");
    settings.setDefault("store.maker_page", "https://doughfactory.example.com");
    settings.setDefault("privacy_page", "https://doughfactory.example.com/privacy");
    settings.setDefault("time_service", "http://127.0.0.1:8765");
    settings.setDefault("ads.banner_unit", "doughfactory-banner");
    settings.setDefault("ads.video_unit", "doughfactory-video");
    settings.setDefault("ads.keyword", "game");
    settings.setDefault("ads.load_delay", "2");
    settings.setDefault("ads.fill_rate", "1");
    settings.setDefault("ads.video_seconds", "15");
    settings.setDefault("store.init_delay", "0.5");
    settings.setDefault("store.init_fails", "off");
    settings.setDefault("store.fail_purchases", "off");
    settings.setDefault("store.restore_fails", "off");
    std::filesystem::path file =
        options_.settingsFile.empty() ? configDir() / "settings.conf" : std::filesystem::path(options_.settingsFile);
    if (!file.empty() && !settings.loadFile(file.string()) && !options_.settingsFile.empty())
        Log::warning("settings file '" + file.string() + "' could not be read; using defaults");
    settings.loadEnvironment();
    if (!options_.timeService.empty())
        settings.set("time_service", options_.timeService);
}

bool GameApp::start()
{
    loadSettings();
    if (options_.headless) {
        // The offscreen renderer and silent audio need no devices.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    clock_.setDeviceFollowsGameTime(options_.headless);
    if (!options_.clock.empty()) {
        auto start = DateTime::parse(options_.clock);
        // A date before 1970 or past 9999 may not even read: one message names both needs.
        if (!start || !DateTime::isOnCalendar(static_cast<double>(start->milliseconds()))) {
            std::cerr << "--clock needs \"YYYY-MM-DD HH:MM:SS\" between the years 1970 and 9999, got '"
                      << options_.clock << "'\n";
            return false;
        }
        clock_.setDeviceNow(*start);
    }
    const uint64_t seed = options_.seedGiven
        ? options_.seed
        : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    random_.seed(seed);

    std::filesystem::path savePath =
        options_.savePath.empty() ? SqliteSaveStore::defaultSavePath() : std::filesystem::path(options_.savePath);
    SqliteSaveStore::Options storeOptions;
    // Level, then experience within it: what play only ever adds to.
    storeOptions.progressKeys = {std::string(jUserData::USER_DATA_LEVEL), std::string(jUserData::USER_DATA_EXP)};
    store_ = std::make_unique<SqliteSaveStore>(savePath, storeOptions);
    store_->setMomentWatcher(crashPoint());
    // The time service is asked during start-up: a silent or trickling one may hold it at most this long.
    HttpClient::Options httpOptions;
    httpOptions.connectTimeout = std::chrono::milliseconds(3000);
    httpOptions.readTimeout = std::chrono::milliseconds(3000);
    httpOptions.deadline = std::chrono::milliseconds(8000);
    http_ = std::make_unique<HttpClient>(httpOptions);
    // Headless runs play nothing, so they synthesize nothing.
    if (options_.headless)
        audio_ = std::make_unique<RecordingAudio>();
    else
        synthesizeSounds();
    shell_ = std::make_unique<DesktopShell>();
    Services::install(store_.get(), http_.get(), audio_.get(), shell_.get());
    transfer_ = std::make_unique<SaveTransfer>(*store_, SaveTransfer::documentsFolder());
#ifdef __EMSCRIPTEN__
    // A copy the player exports leaves the browser's memory as a download.
    transfer_->setAfterExport(BrowserPage::offerDownload);
#endif
    Services::setSaveTransfer(transfer_.get());
    // Headless runs tell nobody anything: their notifications are only kept.
    if (options_.headless)
        notifier_ = std::make_unique<RecordingNotifier>();
    else
        notifier_ = std::make_unique<DesktopNotifier>();
    Services::setNotifier(notifier_.get());
    // Its own draws, so whether a video fills never shifts the game's random sequence.
    ads_ = std::make_unique<LocalAdService>(LocalAdService::optionsFrom(Services::settings()), seed);
    Services::setAds(ads_.get());
    purchases_ = std::make_unique<LocalPurchaseStore>(LocalPurchaseStore::optionsFrom(Services::settings()), *store_,
                                                      crashPoint());
    Services::setPurchases(purchases_.get());
    LibXml::install();
    XmlParser::setResourceRoot(assetsDir());
    XmlParser::setHttpClient(http_.get());
    chooseLanguage();
    jUserDefine::resetRunState();
    jDataManager::reset();
    // Data the game cannot carry is refused before any part of the scene is built for it.
    jDataManager::checkData();
    // Whatever draws will want the font files: fontconfig finds them while the scene is built. Not sooner,
    // where its reading of the font cache slows the opening of the save as much as it saves.
    if (!options_.headless || !options_.screenshot.empty())
        FontLocator::prefetch();
    buildScene();
    recoverIfDamaged();
    return true;
}

void GameApp::buildScene()
{
    scene_ = std::make_unique<Scene>(clock_, input_, random_);
    SceneBuilder(*scene_).build();
    if (auto* game = scene_->findComponent<jGameManager>()) {
        game->startNotice = saveNotice();
        game->offeredBackup = store_->openResult().offeredBackup.string();
    }
    scene_->start();
}

void GameApp::recoverIfDamaged()
{
    // Each round sets aside the save and restores a backup not yet tried, so this ends once the
    // backups are used up and a new save has started.
    for (int round = 0; store_->isDamaged() && round <= SqliteSaveStore::Options{}.backupsToKeep + 1; ++round) {
        // The game has read part of a damaged save: it starts again from the recovered one. The old
        // scene goes without its quit saves, which a damaged store refuses anyway.
        Log::warning("the save turned out damaged in play; starting again from the recovered save");
        scene_.reset();
        store_->recoverFromDamage();
        jUserDefine::resetRunState();
        jDataManager::reset();
        jDataManager::checkData();
        buildScene();
    }
}

void GameApp::applyImportIfAsked()
{
    const auto source = transfer_->takePendingImport();
    if (!source)
        return;
    // What the leaving game earned goes into the save it leaves, which is kept as a backup.
    scene_->notifyApplicationQuit();
    SaveAccess::flush();
    scene_.reset();
    const bool replaced = store_->replaceWith(*source);
    jUserDefine::resetRunState();
    jDataManager::reset();
    jDataManager::checkData();
    buildScene();
    if (auto* game = scene_->findComponent<jGameManager>(); game && game->startNotice.empty())
        game->startNotice =
            replaced ? "저장 파일을 불러왔습니다." : "저장 파일을 불러오지 못했습니다.\n아무것도 바뀌지 않았습니다.";
}

void GameApp::chooseLanguage()
{
    std::string language = options_.language;
    if (language.empty())
        language = jUserData::savedLanguage();
    // The locale's language, in the order the C library reads it.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* locale = std::getenv(variable);
        if (language.empty() && locale && *locale)
            language = Catalogue::languageOfLocale(locale);
    }
    if (!Catalogue::choose(language, DataLocator::localeDir(DataLocator::dataDir())))
        Log::warning("the " + language + " texts could not be read; the game is in Korean");
}

void GameApp::applyLanguageIfAsked()
{
    const std::string language = jSettingManager::takeLanguageChange();
    if (language.empty())
        return;
    // Every text on screen was set in the old language: the scene starts again from the save, in the new one.
    scene_->notifyApplicationQuit();
    SaveAccess::flush();
    scene_.reset();
    options_.language = language;
    chooseLanguage();
    jUserDefine::resetRunState();
    jDataManager::reset();
    jDataManager::checkData();
    buildScene();
}

void GameApp::afterFrame()
{
    applyLanguageIfAsked();
    applyImportIfAsked();
    recoverIfDamaged();
}

int GameApp::run()
{
    if (options_.help) {
        std::cout << Options::usage();
        return 0;
    }
    Log::info(Options::versionLine());
    if (options_.checkDataDir)
        return checkData();
    if (options_.headless && !options_.console && options_.frames == 0) {
        std::cerr << "--headless needs --console or --frames N (see --help)\n";
        return 2;
    }
    // The sprites take longest to make and need nothing of the rest: they are painted while the window
    // opens and the save loads.
    SpritePainter::startPainting(SpriteCache::defaultFile());
    // The window opens first, once: without a display nothing else is worth loading.
    std::unique_ptr<SdlWindow> window;
    if (!options_.headless) {
        // The sound's library loads meanwhile; a headless run plays nothing and never loads it.
        SdlMixer::prefetch();
        window = SdlWindow::open(SceneBuilder::LAYOUT_HEIGHT);
        if (!window) {
            std::cerr << "No display found or the window could not be opened; run the game headless instead: "
                         "doughfactory --headless --console\n";
            return stopBeforeStart();
        }
#ifdef __GLIBC__
        // Asking OpenGL whether it draws on the processor leaves most of its 26 MB free in the heap, which
        // the C library would keep resident: it goes back to the system before the game fills the heap.
        malloc_trim(0);
#endif
    }
    if (!start())
        return stopBeforeStart();
    // The console waits on its input, where a caught signal would go unnoticed; it keeps the default.
    if (!options_.console) {
        std::signal(SIGINT, onStopSignal);
        std::signal(SIGTERM, onStopSignal);
    }
    return window ? runWindow(*window) : runHeadless();
}

void GameApp::synthesizeSounds()
{
    auto audio = std::make_unique<SdlAudio>();
    if (audio->isOpen()) {
        SoundSynthesizer::registerEffects(*audio);
        music_ = std::async(std::launch::async, SoundSynthesizer::synthesizeMusic);
    }
    audio_ = std::move(audio);
}

void GameApp::addMusicWhenReady()
{
    if (!music_.valid() || music_.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return;
    for (auto& [name, samples] : music_.get())
        audio_->addSound(name, "BGM", std::move(samples));
}

double GameApp::frameSeconds() const
{
    int rate = options_.frameRate;
    if (rate == 0)
        rate = jSettingManager::frameRate();
    if (rate == 0)
        if (auto* userData = scene_->findComponent<jUserData>())
            rate = userData->getFrameRate();
    return 1.0 / jUserData::validFrameRate(rate);
}

int GameApp::stopBeforeStart()
{
    // The painters read lists that end with the process: they must be through before it exits.
    SpritePainter::painted();
    return 2;
}

int GameApp::runHeadless()
{
    int code = 0;
    if (options_.console) {
        Console console(*this);
        code = console.run(std::cin, std::cout);
    } else {
        runFrames(options_.frames);
        if (!options_.screenshot.empty() && !writeScreenshot(options_.screenshot))
            code = 1;
    }
    shutDown();
    return code;
}

int GameApp::runWindow(SdlWindow& window)
{
    // The game is letterboxed into the window: its screen, all of it safe, is the viewport.
    const Letterbox& viewport = window.renderer().letterbox();
    const auto width = static_cast<float>(viewport.viewportWidth());
    const auto height = static_cast<float>(viewport.viewportHeight());
    Services::setScreen({width, height, width, height});
    auto loop = std::make_shared<WindowLoop>(window);
#ifdef __EMSCRIPTEN__
    // The browser calls each frame when it paints; the console on the page drives the same game.
    BrowserConsole::attach(*this);
    BrowserPage::runFrames([this, loop] {
        // Once a script drives the game through the page's console, only its commands run game time, as
        // on the headless console; the page still shows what they did.
        if (BrowserConsole::driving()) {
            drawWindow(*loop);
            return true;
        }
        // At 30 frames a second every other paint passes.
        if (std::chrono::duration<double>(Steady::now() - loop->last).count() < frameSeconds() * 0.9)
            return true;
        return windowFrame(*loop);
    });
#else
    while (windowFrame(*loop)) {
        // Hold the loop to the frame rate, which the settings may change at any frame; an event ends the
        // wait at once, so a tap is answered in the next frame. A screen that stopped changing rests.
        const double spent = std::chrono::duration<double>(Steady::now() - loop->last).count();
        const double frameTime =
            loop->unchanged >= FRAMES_BEFORE_REST ? std::max(RESTING_FRAME, frameSeconds()) : frameSeconds();
        SdlWindow::waitForEvent(frameTime - spent);
    }
    Log::info("window: " + std::to_string(loop->drawn) + " of " + std::to_string(loop->frames) + " frames drawn");
#endif
    shutDown();
    return 0;
}

GameApp::WindowLoop::WindowLoop(SdlWindow& shown) : window(shown), frame(shown.renderer()), last(Steady::now()) {}

bool GameApp::windowFrame(WindowLoop& loop)
{
    SdlWindow& window = loop.window;
    if (!window.pollEvents(input_) || quitRequested())
        return false;
    auto now = Steady::now();
    double dt = std::min(std::chrono::duration<double>(now - loop.last).count(), MAX_FRAME_TIME);
    loop.last = now;
    http_->poll();
    addMusicWhenReady();
    runFrame(dt);
    afterFrame();
    drawWindow(loop);
    ++loop.frames;
    if (!options_.screenshot.empty() && loop.frames >= options_.frames) {
        window.renderer().writePng(options_.screenshot);
        return false;
    }
    return true;
}

void GameApp::showTitle(WindowLoop& loop)
{
    if (loop.titleLanguage == Catalogue::language())
        return;
    loop.titleLanguage = Catalogue::language();
    loop.window.setTitle(Catalogue::tr(SdlWindow::TITLE));
}

void GameApp::drawWindow(WindowLoop& loop)
{
    showTitle(loop);
    if (loop.window.takeRedraw())
        loop.frame.invalidate();
    // A hidden window draws nothing; the game runs on and keeps saving. An unchanged frame is not drawn again.
    const bool drew = loop.window.visible() && loop.frame.drawScene(*scene_, CLEAR);
    loop.drawn += drew ? 1 : 0;
    loop.unchanged = drew ? 0 : loop.unchanged + 1;
}

void GameApp::runFrames(int frames)
{
    for (int i = 0; i < frames && !quitRequested(); ++i) {
        takeAnswers();
        runFrame(FRAME);
        afterFrame();
    }
}

void GameApp::takeAnswers()
{
    if (!http_->waitForAnswers(http_->deadline() + ANSWER_GRACE))
        Log::warning("an HTTP request outlived its deadline; the frames go on without its answer");
    http_->poll();
}

void GameApp::runFrame(double seconds)
{
    ads_->tick(seconds);
    purchases_->tick(seconds);
    scene_->runFrame(seconds);
}

bool GameApp::writeScreenshot(const std::string& path, int width, int height)
{
    if (width <= 0 || height <= 0) {
        width = static_cast<int>(SceneBuilder::LAYOUT_WIDTH);
        height = static_cast<int>(SceneBuilder::LAYOUT_HEIGHT);
    }
    if (!offscreen_ || width != offscreenWidth_ || height != offscreenHeight_) {
        offscreen_ = SdlRenderer::createOffscreen(width, height, SceneBuilder::LAYOUT_HEIGHT);
        offscreenWidth_ = width;
        offscreenHeight_ = height;
    }
    if (!offscreen_)
        return false;
    scene_->render(*offscreen_, CLEAR);
    return offscreen_->writePng(path);
}

std::string GameApp::saveNotice() const
{
    using Outcome = SqliteSaveStore::OpenOutcome;
    switch (store_->openResult().outcome) {
    case Outcome::RestoredFromBackup: return "저장 데이터가 손상되어 가장 최근 백업에서 불러왔습니다.";
    case Outcome::StartedFresh: return "저장 데이터가 손상되어 처음부터 시작합니다.\n손상된 파일은 따로 보관했습니다.";
    case Outcome::Unavailable: return "저장 파일을 열 수 없어 진행 상황이 저장되지 않습니다.";
    case Outcome::ReadOnly: return "저장 파일에 쓸 수 없어 새 진행 상황이 저장되지 않습니다.";
    case Outcome::NewerVersion: return "더 새로운 버전에서 만든 저장 데이터라 진행 상황이 저장되지 않습니다.";
    case Outcome::Fresh:
    case Outcome::Loaded:
    // Said by the question that offers the backup.
    case Outcome::BackupHoldsProgress: break;
    }
    return {};
}

ISaveStore& GameApp::saveStore() { return *store_; }

ISaveTransfer& GameApp::saveTransfer() { return *transfer_; }

bool GameApp::quitRequested() const { return g_stopSignal != 0 || (shell_ && shell_->quitRequested()); }

void GameApp::shutDown()
{
    if (shutDown_ || !scene_)
        return;
    shutDown_ = true;
    scene_->notifyApplicationQuit();
    // Values whose writes failed in play get a last try.
    if (!SaveAccess::flush())
        Log::error("some progress could not be saved before quitting");
}

int GameApp::checkData()
{
    LibXml::install();
    std::filesystem::path root = options_.checkDataDir->empty() ? std::filesystem::path(assetsDir())
                                                                : std::filesystem::path(*options_.checkDataDir);
    // The reader's own warnings would repeat what the problem lines say.
    Log::setSink([](LogLevel, std::string_view) {});
    std::vector<std::string> problems = jDataChecker::checkDirectory(root);
    Log::setSink({});
    for (const std::string& problem : problems)
        std::cout << problem << "\n";
    if (problems.empty())
        std::cout << "data in " << root.string() << ": no problems\n";
    return problems.empty() ? 0 : 1;
}
