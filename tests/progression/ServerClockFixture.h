#pragma once
// The real game with a time service on loopback whose every answer the test gives at a frame it chooses:
// on time, late, behind the true time or not at all. The service's true clock runs with the game's frames
// and with the time spent away, the device clock wherever the test moves it.
#include "data/jDataManager.h"
#include "data/jUserData.h"
#include "engine/IHttpClient.h"
#include "production/TableGameFixture.h"
#include "progression/jSupplyFactoryManager.h"
#include "progression/jWelcomeBackManager.h"

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

// A time service that holds each request until the test hands it its answer.
class HeldTimeService {
public:
    HeldTimeService()
    {
        server_.Get("/API/Time\\.php", [this](const httplib::Request&, httplib::Response& res) { serve(res); });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~HeldTimeService()
    {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        answered_.notify_all();
        server_.stop();
        thread_.join();
    }
    HeldTimeService(const HeldTimeService&) = delete;
    HeldTimeService& operator=(const HeldTimeService&) = delete;

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // The next held request is answered with `time`, or refused (the service is down) without one.
    void answer(std::optional<DateTime> time)
    {
        {
            std::lock_guard lock(mutex_);
            answers_.push_back(time);
        }
        answered_.notify_all();
    }

private:
    void serve(httplib::Response& res)
    {
        std::unique_lock lock(mutex_);
        answered_.wait(lock, [this] { return !answers_.empty() || stopping_; });
        if (answers_.empty() || !answers_.front()) {
            if (!answers_.empty())
                answers_.pop_front();
            res.status = 503;
            return;
        }
        const DateTime time = *answers_.front();
        answers_.pop_front();
        res.set_content("<root><time>" + time.toStringSeconds() + "</time></root>", "text/xml");
    }

    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable answered_;
    std::deque<std::optional<DateTime>> answers_;
    bool stopping_ = false;
};

// The game's HTTP client, counting what the game asks, so the test knows the frame of each question.
class CountingHttp : public IHttpClient {
public:
    explicit CountingHttp(IHttpClient& inner) : inner_(inner) {}
    void get(const std::string& url, Done done) override
    {
        ++asked;
        inner_.get(url, std::move(done));
    }
    void poll() override { inner_.poll(); }
    int asked = 0;

private:
    IHttpClient& inner_;
};

class ServerClockFixture : public TableGameFixture {
protected:
    // How the time service answers one question.
    struct Reply {
        // The service is down: the question fails.
        bool outage = false;
        // Seconds the answer lies behind the true time.
        double behind = 0.0;
        // Frames the game runs on before the answer comes.
        int lateFrames = 0;
        // The time answered, whatever the true time: a broken or hostile service.
        std::optional<DateTime> at;
    };
    static constexpr const char* OFFLINE = "Canvas/OfflineRewardLayer/object_OfflineRewardPopup";
    static constexpr const char* COLLECT =
        "Canvas/OfflineRewardLayer/object_OfflineRewardPopup/Panel/Content/object_RewardButton/button_OfflineReward";
    // Factory 1 earns 25,000 gold a minute per level.
    static constexpr int64_t FACTORY_1_PER_MINUTE = 25000;

    void SetUp() override
    {
        TableGameFixture::SetUp();
        framesWaitForAnswers = false;
        trueStart = clock.now();
        Services::settings().set("time_service", service.url());
        // The service holds a late answer while the game runs on; only the test decides when it comes.
        http.setTimeouts(std::chrono::seconds(60), std::chrono::seconds(60));
        http.setDeadline(std::chrono::seconds(120));
    }
    void TearDown() override
    {
        answerHeld();
        TableGameFixture::TearDown();
        Services::setAds(nullptr);
    }

    // A level-15 player with factory 1 at `level`, settled `awaySeconds` before the true time.
    void saveFactory(int32_t level, double awaySeconds)
    {
        save("USER_DATA_LEVEL", int32_t{15});
        save("USER_DATA_GOLD", int64_t{START_GOLD});
        save("TABLE_COUNT", int32_t{3});
        save("SUPPLY_FACTORY_LEVEL", std::vector<int32_t>{level, 0, 0, 0, 0});
        save("SUPPLY_FACTORY_TIME", trueTime().addSeconds(-awaySeconds));
    }

    // Starts the game on the save with the conveyors stopped, so the factories are the only earning.
    void launch()
    {
        startGame(false);
        Services::install(store.get(), &countingHttp, &audio, &shell);
        countingHttp.asked = 0;
        heard = 0;
        bool stopped = false;
        for (int frame = 0; frame < START_UP_FRAMES; ++frame) {
            if (!stopped && conveyorsMoving()) {
                game().pauseConveyor();
                stopped = true;
            }
            frameStep();
        }
        ASSERT_TRUE(stopped);
    }
    void quit()
    {
        answerHeld();
        closeGame();
    }
    // Quits, spends `awaySeconds` away while the device clock moves by `deviceSeconds`, and starts again.
    void restart(double awaySeconds = 0.0, std::optional<double> deviceSeconds = std::nullopt)
    {
        quit();
        awayFor(awaySeconds, deviceSeconds);
        openStore();
        launch();
    }
    // The game goes to the background and comes back.
    void pauseAndResume(double awaySeconds, std::optional<double> deviceSeconds = std::nullopt)
    {
        scene->notifyApplicationPause(true);
        awayFor(awaySeconds, deviceSeconds);
        scene->notifyApplicationPause(false);
        frameStep();
    }
    void play(double seconds)
    {
        for (int frame = 0; frame < static_cast<int>(seconds / FRAME + 0.5); ++frame)
            frameStep();
    }

    // One frame; the true clock runs on with it, and a question whose answer is due gets it, ready for the
    // next frame to take.
    void frameStep()
    {
        step();
        trueSeconds += FRAME;
        ++frameNumber;
        while (heard < countingHttp.asked) {
            ++heard;
            const Reply reply = replies.empty() ? Reply{} : replies.front();
            if (!replies.empty())
                replies.pop_front();
            held.push_back({std::max(frameNumber + reply.lateFrames, lastAnswerFrame + 1), reply});
        }
        if (!held.empty() && held.front().dueFrame <= frameNumber)
            answerFront();
    }
    // Whatever the service still holds is answered now and taken by the client.
    void answerHeld()
    {
        while (!held.empty()) {
            answerFront();
            http.poll();
        }
    }

    jSupplyFactoryManager& factory() const { return *game().supplyFactoryManager; }
    int64_t gold() const { return jDataManager::getUserGold(); }
    bool offered() const { return shown(find(OFFLINE)); }
    DateTime savedTime() const { return store->loadOr<DateTime>("SUPPLY_FACTORY_TIME", DateTime{}); }
    void collect()
    {
        // The summary of a return may have opened over the reward.
        if (game().welcomeBackManager->isActive())
            game().welcomeBackManager->hideWelcomeBackPopup();
        ASSERT_TRUE(tapOn(find(COLLECT)).hit);
    }

    static constexpr int64_t START_GOLD = 1000;
    HeldTimeService service;
    CountingHttp countingHttp{http};
    // The time service's true clock, kept in seconds: a frame is no whole number of milliseconds.
    DateTime trueTime() const { return trueStart.addSeconds(trueSeconds); }
    DateTime trueStart;
    double trueSeconds = 0.0;
    std::deque<Reply> replies;
    int answers = 0;

private:
    static constexpr int START_UP_FRAMES = 7 * 60;
    struct Held {
        int64_t dueFrame;
        Reply reply;
    };

    void awayFor(double awaySeconds, std::optional<double> deviceSeconds)
    {
        trueSeconds += awaySeconds;
        clock.moveDevice(deviceSeconds.value_or(awaySeconds));
    }
    void answerFront()
    {
        const Reply reply = held.front().reply;
        held.pop_front();
        lastAnswerFrame = frameNumber;
        if (reply.outage) {
            service.answer(std::nullopt);
        } else {
            service.answer(reply.at.value_or(trueTime().addSeconds(-reply.behind)));
            ++answers;
        }
        ASSERT_TRUE(http.waitForResult(std::chrono::seconds(60))) << "the time service's answer never came";
    }
    bool conveyorsMoving() const
    {
        for (const jConveyorMachine* machine : {game().conveyorMachine_Supply, game().conveyorMachine_Sale}) {
            if (!machine || machine->conveyorBeltList.empty())
                return false;
            for (const jConveyorBelt* belt : machine->conveyorBeltList)
                if (!belt->mRigidbody || belt->mRigidbody->velocity() == Vec2{})
                    return false;
        }
        return true;
    }

    int heard = 0;
    int64_t frameNumber = 0;
    int64_t lastAnswerFrame = -1;
    std::deque<Held> held;
};
