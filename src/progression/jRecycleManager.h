#pragma once
// The recycling exchange: the popup of recycle items and offers, the confirmation of the gold, experience
// and gem trades, and the three timed buffs with their HUD icons.
#include "core/jEvent.h"
#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/SequenceRunner.h"

#include <array>
#include <cstdint>
#include <vector>

class Animator;
class Image;
class Text;
class jExchangeItem;
class jProductTable;
class jRecycleItem;

class jRecycleManager : public Component {
public:
    // The three buffs, in the order of their HUD icons and of the ticks.
    enum class Buff_Type { Type_Supply = 0, Type_Product = 1, Type_Sale = 2 };
    static constexpr std::size_t BUFF_COUNT = 3;
    static constexpr int32_t STORY_RECYCLE = 4;
    static constexpr int32_t STORY_RECYCLE_ITEMS = 300;

    // Scene references, set by the scene builder.
    GameObject* object_RecyclePopup = nullptr;
    GameObject* object_RecycleButton = nullptr;
    // Kinds 1 to 3 and offers 1 to 7, in order.
    std::vector<jRecycleItem*> recycleItems;
    std::vector<jExchangeItem*> exchangeItems;
    // Cheers while a buff runs.
    Animator* anim_Character = nullptr;
    GameObject* object_ChangePopup = nullptr;
    Text* text_Title = nullptr;
    std::array<Text*, 3> text_Counts{};
    Text* text_Value = nullptr;
    Image* image_Change = nullptr;
    // Supply, production, sale.
    std::array<GameObject*, BUFF_COUNT> object_BuffIcons{};
    std::array<Text*, BUFF_COUNT> text_BuffTimers{};
    // The work tables, whose staff speed and clips follow the buffs.
    std::vector<jProductTable*> productTables;

    bool isInitComplete = false;
    jExchangeItem* currentExchangeItem = nullptr;
    std::array<int32_t, 3> currentRecycleCosts{};
    std::array<bool, BUFF_COUNT> useTimers{};
    std::array<float, BUFF_COUNT> remainingTimes{};
    float buffDuration = 300.0f;
    float deltaTime = 0.0f;

    void awake() override;

    // Opens the feature once a second table is bought or line 6 of table 1 passes level 1, and resumes
    // the buffs saved as running.
    Sequence initRecycle();
    bool isActive() const;
    void showRecyclePopup();
    void hideRecyclePopup();
    void clickedButton_Close();
    // The back key: the confirmation first, then the popup.
    void hideTopPanel();

    void clickedButton_Purchase(jExchangeItem& item);
    // Pays for and starts the buff of the current offer; true, so a question that asked for it closes.
    bool purchaseExchangeItem();
    void showChangePopup();
    void hideChangePopup();
    void clickedButton_CloseChange();
    void clickedButton_PlayChange();

    // On resume: buffs whose saved end has passed end, the others count from it.
    void refreshBuffTimers();
    bool isBuffRunning(Buff_Type buff) const { return useTimers[index(buff)]; }
    float remainingTime(Buff_Type buff) const { return remainingTimes[index(buff)]; }

private:
    static std::size_t index(Buff_Type buff) { return static_cast<std::size_t>(buff); }
    static bool& buffFlag(Buff_Type buff);
    static DateTime savedEnd(Buff_Type buff);
    static void saveEnd(Buff_Type buff, float seconds);

    bool openedByProgress() const;
    void initRows();
    Sequence restoreBuffs();
    // `limit` is the most the buff may have left: its duration at start-up, what it had on resume.
    void restoreBuff(Buff_Type buff, DateTime now, float limit);
    bool tappedThisFrame() const;
    bool refuseMissing(const jExchangeItem& item) const;
    bool buffRunningFor(int32_t exchange) const;
    void spend(const std::array<int32_t, 3>& costs);
    void buyBuff(Buff_Type buff);
    void payChange(int32_t exchange, int64_t itemsSpent);
    void refreshRows();
    void refreshGoldExchange();

    void startBuff(Buff_Type buff);
    void endBuff(Buff_Type buff);
    void refreshTimer(Buff_Type buff);
    void buffChanged(Buff_Type buff);
    Sequence runBuffTimers();
    void tickBuffs();
    bool anyBuffRunning() const;
    void playAnimation_Buff();
    void playAnimation_Idle();

    void recycleItemAdded(int32_t kind);

    SequenceHandle ticking_;
    // The frame of the last trade tap taken.
    int64_t tapFrame_ = -1;
    jEvent<int32_t>::Subscription recycleItemSubscription_;
};
