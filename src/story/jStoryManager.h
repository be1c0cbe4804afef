#pragma once
// The story list: every episode as a row, opened ones replayed on a tap, locked ones saying what opens them.
#include "engine/Component.h"

#include <cstdint>
#include <string>
#include <vector>

class GameObject;
class jDialogueManager;
class jStoryItem;

class jStoryManager : public Component {
public:
    static constexpr const char* MESSAGE_LOCKED = "아직 공개되지 않은 에피소드입니다.";

    // Scene references, set by the popup's builder. Row k (from 1) is episode k.
    GameObject* object_StoryPopup = nullptr;
    std::vector<jStoryItem*> storyItems;
    jDialogueManager* dialogueManager = nullptr;

    // Episode k's title and the condition that opens it, at position k - 1.
    std::vector<std::string> storyTitle;
    std::vector<std::string> storyInfo;

    jStoryManager();

    void initStory();
    void showStoryPopup();
    void hideStoryPopup();
    void refreshStoryPopup();
    [[nodiscard]] bool isActive() const;
    void clickedButton_Close();
    void clickedButton_Story(const jStoryItem& item);
    void showStory(int32_t index);
};
