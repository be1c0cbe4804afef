#pragma once
// The level-up popup: the new level, what it opens and what it gave, with a close button.
#include "core/jEvent.h"
#include "engine/Component.h"
#include "engine/Sequence.h"

#include <cstdint>
#include <string>

class GameObject;
class LayoutGroup;
class Text;

class jLevelUpManager : public Component {
public:
    void awake() override;

    void showLevelUpPopup();
    void hideLevelUpPopup();
    bool isActive() const;
    void clickedButton_Close();
    // Shows `level` and what it opens, with a sound, unless a tutorial runs (the news then waits for it).
    void showLevel(int32_t level);

    // What reaching `level` opens, one line; empty when it opens nothing.
    static std::string opensAt(int32_t level);
    // The skill points the levels told at once gave (one a level), and the experience still needed.
    static std::string pointLine(int32_t points);
    static std::string nextExpLine(int32_t current, int32_t max);

    GameObject* object_LevelUpPopup = nullptr;
    Text* text_Level = nullptr;
    Text* text_Opens = nullptr;
    Text* text_Point = nullptr;
    Text* text_NextExp = nullptr;
    // Stacks the lines shown in the popup's middle.
    LayoutGroup* layout_Gifts = nullptr;

private:
    // After the frame's other level-up reactions, and after the lessons they ask for, so none is covered.
    Sequence playShowLevel(int32_t level);

    int32_t latestLevel_ = 0;
    // Levels gained since the news last told one: each gave a skill point.
    int32_t levelsUntold_ = 0;

    jEvent<int32_t>::Subscription levelUpSubscription_;
};
