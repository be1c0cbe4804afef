#pragma once
// The story player: shows an episode's script line by line in a full-screen popup over a still of the game.
#include "data/DialogueData.h"
#include "engine/Component.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class GameObject;
class ScreenCapture;
class jDialogueItem;

class jDialogueManager : public Component {
public:
    using DialogueClosedDelegate = std::function<void()>;

    // Before the first line can be tapped, and between a tap and the next.
    static constexpr float FIRST_LINE_DELAY = 1.2f;
    static constexpr float LINE_DELAY = 0.5f;
    // Where episode k's script is read from, formatted with k.
    static constexpr const char* SCRIPT_PATH = "Xml/Story/StoryData_{0}";

    // Scene references, set by the popup's builder. Box 0 is the first box, box 1 the second.
    GameObject* object_DialoguePopup = nullptr;
    std::vector<jDialogueItem*> dialogueItems;
    ScreenCapture* capturedImage = nullptr;

    DialogueClosedDelegate closedPopup;
    std::vector<DialogueData> dialogueData;
    int32_t dialogueSeqIndex = 0;
    bool isNext = false;

    // Plays episode `storyIndex` (1 to 11): a milestone's request plays it the first time only, a forced
    // one (the story list) replays it. During a tutorial it is only marked opened. True when it started;
    // `del` runs when it ends.
    bool showDialogue(int32_t storyIndex, DialogueClosedDelegate del, bool isForcedOpen);
    void initDialogue();
    void clickedButton_Next();
    [[nodiscard]] bool isActive() const;

private:
    Sequence startStory();
    Sequence playNextDialogue();
    void showDialogueItem();
    void endStory();
    void hideDialogue();
    void hideDialogueItems();
};
