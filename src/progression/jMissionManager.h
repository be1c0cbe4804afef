#pragma once
// The two mission lines: draws a mission, offers it, counts what the player does and pays the reward.
#include "core/jEvent.h"
#include "engine/Component.h"

#include <array>
#include <cstdint>
#include <string>

class Button;
class GameObject;
class Image;
class ParticleEffect;
class Slider;
class Text;
class MissionData;

class jMissionManager : public Component {
public:
    static constexpr int32_t LINE_COUNT = 2;
    // Saved per line: none drawn yet, offered, accepted.
    enum class Mission_State { State_None = 0, State_Offered = 1, State_Accepted = 2 };
    enum class Reward_Type { Type_None = 0, Type_Gem = 1, Type_Gold = 2 };
    // Gold is paid in this share of draws out of 100; the others pay gems.
    static constexpr int32_t GEM_REWARD_CHANCE = 8;

    // Scene references, set by the popup's builder; the per-line ones at line − 1.
    GameObject* object_MissionPopup = nullptr;
    std::array<GameObject*, LINE_COUNT> object_MissionButton{};
    std::array<GameObject*, LINE_COUNT> object_MissionAlert_New{};
    std::array<GameObject*, LINE_COUNT> object_MissionAlert_Complete{};
    Text* text_Mission = nullptr;
    Text* text_Ment = nullptr;
    Text* text_Reward = nullptr;
    Image* image_Reward = nullptr;
    // The reward box, which stands higher when the progress bar is hidden.
    GameObject* transform_Box = nullptr;
    Slider* slider_Progress = nullptr;
    Text* text_ProgressCount = nullptr;
    Button* button_Accept = nullptr;
    Button* button_Reward = nullptr;
    ParticleEffect* particle_Reward_Gold = nullptr;
    ParticleEffect* particle_Reward_Gem = nullptr;

    // The line the popup shows.
    int32_t currentMissionType = 1;
    // The line counts events: accepted and not yet complete.
    std::array<bool, LINE_COUNT> isMissionProgress{};

    void awake() override;

    void initMission();
    void initMission_1();
    void initMission_2();
    void initNewMission(int32_t missionType);
    void continueMission(int32_t missionType, int32_t missionState);
    void addMissionCount(int32_t missionType, int32_t missionIndex, int32_t addCount, int32_t extraIndex);

    void showMissionPopup(int32_t missionType);
    void refreshMissionPopup(int32_t missionType);
    void hideMissionPopup();
    [[nodiscard]] bool isActive() const;
    void clickedButton_Close();
    void clickedButton_Accept();
    void clickedButton_Reward();

    // The reward factor of `tableCount` bought tables: trunc(T ^ clamp(0.1 (T − 2) + 2, 0, 3.2)).
    static int32_t rewardFactor(int32_t tableCount);
    // The skill's share added to a gold reward (0 without the skill).
    static int64_t rewardBonus(int64_t reward);

private:
    struct Drawn {
        int32_t kind = 0;
        int32_t request = 0;
        int64_t reward = 0;
    };
    Drawn drawLine1();
    Drawn drawLine1OneTable();
    Drawn drawLine2();
    // The extra index of a kind that names a table, recycle kind or buff; saved at once.
    int32_t drawExtra(int32_t kind, int32_t tableCount);

    // The mission after a collection is drawn a second later, for the line that was paid.
    Sequence playMissionComplete(int32_t missionType);
    void initLine(int32_t missionType);
    void showAlerts(int32_t missionType, bool isNew, bool isComplete);
    void showMissionButton(int32_t missionType, bool shown);
    bool isShowing(int32_t missionType) const;
    void refreshProgress(int32_t progress, int32_t request);
    void refreshReward(int64_t reward, Reward_Type rewardType, bool withBonus);
    void moveBox(float y);
    // The offer or running text of line 1, with its names and amount filled in; line 2 reads as written.
    std::string missionMent(int32_t missionType, const std::string& ment) const;
    const MissionData* missionData(int32_t missionType) const;
    static bool isLine(int32_t missionType);
    static bool hasExtra(int32_t missionType, int32_t kind);

    jEvent<int32_t, int32_t, int32_t, int32_t>::Subscription missionSubscription_;
};
