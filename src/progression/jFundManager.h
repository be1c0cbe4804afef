#pragma once
// The investment popup: contracts a stake for a time, shortens or finishes it, and pays a drawn yield.
#include "core/jEvent.h"
#include "engine/Component.h"

#include <cstdint>
#include <vector>

class Button;
class GameObject;
class Image;
class ParticleEffect;
class Text;
class jFundItem;
class jPriceButton;

class jFundManager : public Component {
public:
    // How far one rewarded video brings a contract's end forward, in minutes.
    static constexpr int32_t VIDEO_MINUTES = 30;
    // A stake is raised in steps of the fund's minimum, up to this many of them.
    static constexpr int64_t MAX_STAKE_STEPS = 10;

    // Scene references, set by the popup's builder.
    GameObject* object_FundButton = nullptr;
    GameObject* object_Alert = nullptr;
    GameObject* object_FundPopup = nullptr;
    // The rows in fund order: fund n at position n - 1.
    std::vector<jFundItem*> fundItems;
    GameObject* object_Contract = nullptr;
    Image* image_ContractIcon = nullptr;
    Text* text_ContractTitle = nullptr;
    Text* text_ContractDesc = nullptr;
    Text* text_ContractValue = nullptr;
    jPriceButton* button_Contract = nullptr;
    GameObject* object_Receipt = nullptr;
    GameObject* object_ReceiptButton = nullptr;
    Image* image_ReceiptIcon = nullptr;
    Text* text_ReceiptTitle = nullptr;
    Text* text_ReceiptInvest = nullptr;
    Text* text_ReceiptRatio = nullptr;
    Text* text_ReceiptRevenue = nullptr;
    Text* text_ReceiptTotal = nullptr;
    ParticleEffect* particle_Gold = nullptr;

    jFundItem* currentFundItem = nullptr;
    int64_t currentContractValue = 0;
    int64_t totalRewardValue = 0;

    void awake() override;

    Sequence initFund();
    void showFundPopup();
    void hideFundPopup();
    void refreshFundItems();
    void refreshFundDurations();
    [[nodiscard]] bool isActive() const;

    void clickedButton_Close();
    void clickedButton_Fund(jFundItem& item);
    void clickedButton_VideoAds(jFundItem& item);
    // The gem price button has been paid: the contract ends now.
    void clickedButton_Immediately(jFundItem& item);
    void clickedButton_Reward(jFundItem& item);

    void showFundContractPopup();
    void hideFundContractPopup();
    void refreshContractValue();
    void clickedButton_ContractValueUp();
    void clickedButton_ContractValueDown();
    // The stake has been paid through the contract's price button: the contract starts.
    void clickedButton_Contract();
    void clickedButton_CloseContract();
    void minusFundTime();

    void showFundReceiptPopup();
    void hideFundReceiptPopup();
    void clickedButton_CloseReceipt();

    void refreshFundAlert();
    void hideFundAlert();

    // The yield of a stake at a drawn percentage plus the skill bonus, truncated toward zero.
    static int64_t fundRevenue(int64_t stake, int32_t ratio, int32_t bonus);

private:
    Sequence playCloseReceipt();
    // Each frame while a contract runs, its row counts down; nothing runs while none does.
    Sequence playCountdown();
    void followTimers();
    void askStories(const std::vector<int32_t>& counts);
    void showReceiptTexts(int64_t stake, int32_t ratio, int32_t bonus, int64_t revenue);

    bool initialized_ = false;
    // The hedgehog's shortening is applied to the table's durations once per run.
    bool hedgehogApplied_ = false;
    SequenceHandle countdown_;
    jEvent<int32_t>::Subscription petSubscription_;
};
