#pragma once
// The supply factories: takeover and upgrades, income every second, and the reward for time spent away on the time service's clock.
#include "core/jEvent.h"
#include "engine/Component.h"
#include "engine/DateTime.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class GameObject;
class Image;
class ParticleEffect;
class Text;
class jPriceButton;
class jProductTable;
class jSupplyFactoryItem;
class jSupplyFactoryOfflineItem;
struct HttpResult;

class jSupplyFactoryManager : public Component {
public:
    static constexpr float REFRESH_TIME = 1.0f;
    // Every this many income ticks the settled time is saved.
    static constexpr int32_t TIME_SAVE_TICKS = 5;
    static constexpr const char* SERVER_TIME_PATH = "/API/Time.php?TYPE=XML";
    static constexpr float VIDEO_BONUS = 0.2f;
    // How far an answer may lie behind the settled time, or ahead of the server time the device clock
    // foresees, before it cannot be true: clock drift, time zones and a kill between saves stay inside.
    static constexpr double ANSWER_MARGIN_SECONDS = 24.0 * 60.0 * 60.0;

    // Scene references, set by the popup's builder.
    GameObject* object_FactoryButton = nullptr;
    GameObject* object_FactoryPopup = nullptr;
    // The rows in factory order: factory n at position n - 1.
    std::vector<jSupplyFactoryItem*> factoryItems;
    Text* text_TotalGold = nullptr;
    GameObject* object_FactoryPurchase = nullptr;
    Image* image_PurchaseIcon = nullptr;
    Text* text_PurchaseTitle = nullptr;
    Text* text_MinGold = nullptr;
    jPriceButton* button_PurchaseConfirm = nullptr;
    GameObject* object_FactoryUpgrade = nullptr;
    Image* image_UpgradeIcon = nullptr;
    Text* text_UpgradeTitle = nullptr;
    Text* text_CurrentGold = nullptr;
    Text* text_NextGold = nullptr;
    jPriceButton* button_UpgradeConfirm = nullptr;
    GameObject* object_OfflineRewardPopup = nullptr;
    Text* text_OfflineTime = nullptr;
    std::vector<jSupplyFactoryOfflineItem*> offlineItems;
    Text* text_OfflineEarning = nullptr;
    Text* text_OfflineEarning_Ads = nullptr;
    GameObject* object_RewardButton = nullptr;
    ParticleEffect* particle_Gold = nullptr;
    // The work tables in table-number order, for the dispatch buttons of a group.
    std::vector<jProductTable*> productTables;

    jSupplyFactoryItem* currentFactoryItem = nullptr;
    int64_t totalEarning = 0;
    int64_t deltaEarning = 0;
    int64_t offlineEarning = 0;
    int64_t offlineEarning_Ads = 0;
    bool useAutoEarning = false;
    bool isInitSupplyFactory = false;
    bool isServerTimeLoaded = false;
    // No offline reward waits: the time away has been paid or there was none.
    bool isOfflineEarningRewarded = false;
    float deltaTime = 0.0f;
    int32_t timeSaveCount = 0;
    DateTime serverTime;

    void awake() override;
    // The settled time reaches the save before the game may be ended in the background or quits.
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;

    Sequence initSupplyFactory();
    Sequence loadServerTime();
    void showFactoryPopup();
    void hideFactoryPopup();
    // The back key: an open panel first, then the popup.
    void hideTopPanel();
    [[nodiscard]] bool isActive() const;
    [[nodiscard]] bool isOfflineRewardActive() const;

    void refreshFactoryEarning();

    void clickedButton_Close();
    void clickedButton_Purchase(jSupplyFactoryItem& item);
    void clickedButton_PurchaseCancel();
    // The takeover price has been paid through the panel's price button.
    void clickedButton_PurchaseConfirm();
    void clickedButton_Upgrade(jSupplyFactoryItem& item);
    void clickedButton_UpgradeCancel();
    // The upgrade price has been paid through the panel's price button.
    void clickedButton_UpgradeConfirm();

    void showOfflineRewarPopup(double elapsedSeconds);
    void hideOfflineRewarPopup();
    void clickedButton_OfflineReward();
    void clickedButton_OfflineRewardAds();
    void getOfflineReward();

    // Gold per minute of a factory at `level`, with the bonus of its group's table `awayTable` (1 to 3, 0 for none).
    static int64_t factoryEarning(int64_t initValue, int32_t level, int32_t awayTable);
    static int64_t upgradeCost(int64_t purchaseCost, int32_t level, float upgradeCostFactor);
    // Whole minutes of a span, none for a negative one.
    static int64_t offlineMinutes(double elapsedSeconds);
    static int64_t videoReward(int64_t plainReward);
    // "25시간 07분": the whole hours of the span, then its minutes.
    static std::string offlineTimeText(double elapsedSeconds);
    // The date and time in the first "time" element of a time service answer; none, with `error` set, otherwise.
    static std::optional<DateTime> readServerTime(const HttpResult& answer, std::string& error);

private:
    Sequence playAutoEarning();
    Sequence playCloseRewardPopup();
    void openOfflineRewardPopup();
    void tickEarning(float frameSeconds);
    void checkOfflineEarning();
    // Why the answer `time` cannot be true, or nothing when it can.
    [[nodiscard]] std::optional<std::string> implausible(DateTime time) const;
    void readSettledTime();
    void saveSettledTime();
    void settleOfflineEarning(int64_t reward, bool useSound);
    void refreshTableButtons(int32_t groupIndex, bool earningChanged);
    [[nodiscard]] int32_t factoryLevel(int32_t factoryIndex) const;
    [[nodiscard]] int32_t awayTable(int32_t groupIndex) const;
    void setFactoryLevel(int32_t factoryIndex, int32_t level);
    void showPanelHeader(Image* icon, Text* title, const jSupplyFactoryItem& item) const;

    bool offlinePending_ = false;
    bool rewardWaitsForLesson_ = false;
    bool autoEarningRunning_ = false;
    bool incomeHeld_ = false;
    // The server time up to which the factories are paid, less any span a pending reward still offers:
    // every second the running income pays moves it on, so the next offer measures only what no path paid.
    std::optional<DateTime> settledTime_;
    bool settledRead_ = false;
    // The span the pending reward offers; collecting settles all of it.
    double offeredSeconds_ = 0.0;
    // Game time of the last answer, for the server time when no income has ticked since.
    double answeredGameTime_ = 0.0;
    // The last server time known and the device time it was known at: the device clock since then
    // bounds how far on the next answer can be. None when the save tells no pair.
    std::optional<std::pair<DateTime, DateTime>> knownServerAt_;
    jEvent<int32_t>::Subscription factoryAskedSubscription_;
};
