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
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

// A time service that answers each question with the answer the test queued for it.
class QueuedTimeService {
public:
    QueuedTimeService()
    {
        server_.Get("/API/Time\\.php", [this](const httplib::Request&, httplib::Response& res) { serve(res); });
        server_.Get("/ready", [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // The bound socket already queues connections: the first answer proves the server runs, so the
        // destructor's stop always finds it running.
        httplib::Client ready("127.0.0.1", port_);
        ready.set_read_timeout(std::chrono::minutes(5));
        ready.Get("/ready");
    }
    ~QueuedTimeService()
    {
        server_.stop();
        thread_.join();
    }
    QueuedTimeService(const QueuedTimeService&) = delete;
    QueuedTimeService& operator=(const QueuedTimeService&) = delete;

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // The next question is answered with `time`, or refused (the service is down) without one.
    void answer(std::optional<DateTime> time)
    {
        std::lock_guard lock(mutex_);
        answers_.push_back(time);
    }

private:
    void serve(httplib::Response& res)
    {
        std::lock_guard lock(mutex_);
        const std::optional<DateTime> time = answers_.empty() ? std::nullopt : answers_.front();
        if (!answers_.empty())
            answers_.pop_front();
        if (!time) {
            res.status = 503;
            return;
        }
        res.set_content("<root><time>" + time->toStringSeconds() + "</time></root>", "text/xml");
    }

    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::deque<std::optional<DateTime>> answers_;
};

// The game's HTTP client, holding each question the game asks until the test sends it on, so the test
// chooses the frame of each answer without any request waiting on the real clock.
class HeldHttp : public IHttpClient {
public:
    explicit HeldHttp(IHttpClient& inner) : inner_(inner) {}
    void get(const std::string& url, Done done) override
    {
        ++asked;
        held_.push_back({url, std::move(done)});
    }
    void poll() override { inner_.poll(); }
    // Sends the oldest held question on to the service.
    void sendOldest()
    {
        Question question = std::move(held_.front());
        held_.pop_front();
        inner_.get(question.url, std::move(question.done));
    }
    int asked = 0;

private:
    struct Question {
        std::string url;
        Done done;
    };
    IHttpClient& inner_;
    std::deque<Question> held_;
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
        trueStart = clock.now();
        Services::settings().set("time_service", service.url());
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
        Services::install(store.get(), &heldHttp, &audio, &shell);
        heldHttp.asked = 0;
        heard = 0;
        bool stopped = false;
        for (int frame = 0; frame < START_UP_FRAMES; ++frame) {
            if (!stopped && conveyorsRunning()) {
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
        while (heard < heldHttp.asked) {
            ++heard;
            const Reply reply = replies.empty() ? Reply{} : replies.front();
            if (!replies.empty())
                replies.pop_front();
            held.push_back({std::max(frameNumber + reply.lateFrames, lastAnswerFrame + 1), reply});
        }
        if (!held.empty() && held.front().dueFrame <= frameNumber)
            answerFront();
    }
    // Every question still held is answered now and taken by the client.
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
    QueuedTimeService service;
    HeldHttp heldHttp{http};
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
        heldHttp.sendOldest();
        ASSERT_TRUE(http.waitForAnswers(http.deadline() + ANSWER_GRACE)) << "the time service's answer never came";
    }

    int heard = 0;
    int64_t frameNumber = 0;
    int64_t lastAnswerFrame = -1;
    std::deque<Held> held;
};
