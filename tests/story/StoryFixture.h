#pragma once
// The real game with its story player and list, and short ways to the dialogue boxes, their next buttons and the list.
#include "data/jDataManager.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/ScreenCapture.h"
#include "engine/Text.h"
#include "production/TableGameFixture.h"
#include "story/jDialogueItem.h"
#include "story/jDialogueManager.h"
#include "story/jStoryItem.h"
#include "story/jStoryManager.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

class StoryFixture : public TableGameFixture {
protected:
    static constexpr const char* POPUP = "Canvas/DialogueLayer/object_DialoguePopup";
    static constexpr const char* LIST = "Canvas/StoryLayer/object_StoryPopup";

    jDialogueManager& dialogue() const { return *game().dialogueManager; }
    jStoryManager& stories() const { return *game().storyManager; }
    jDialogueItem& box(int index) const { return *dialogue().dialogueItems.at(static_cast<std::size_t>(index)); }
    jStoryItem& row(int episode) const { return *stories().storyItems.at(static_cast<std::size_t>(episode - 1)); }

    static std::string boxPath(int item) { return std::string(POPUP) + "/DialogueItem_" + std::to_string(item); }
    static std::string rowButton(int episode)
    {
        return std::string(LIST) + "/Panel/Content/scroll_Stories/Content/StoryItem_" + std::to_string(episode) +
            "/button_Story";
    }

    // Taps the next button of the newest line on screen, as the player would.
    TapResult tapNext()
    {
        for (int item : {2, 1}) {
            for (const char* side : {"Back", "Dough"}) {
                GameObject* next = find(boxPath(item) + "/object_DialogueBox/object_NextButton_" + side);
                if (shown(next))
                    return tapOn(next);
            }
        }
        ADD_FAILURE() << "no next button is shown";
        return {};
    }

    // The text of a box's line that is shown, empty when none is.
    std::string shownMent(int index) const
    {
        jDialogueItem& item = box(index);
        for (Text* text : {item.text_Ment_Back, item.text_Ment_Dough, item.text_Ment})
            if (shown(text))
                return text->text();
        return {};
    }

    std::vector<bool> savedStories() const { return store->loadOr<std::vector<bool>>("STORY_OPEN_STATS", {}); }
    int played(const std::string& sound) const
    {
        const std::vector<std::string> sounds = audio.soundsPlayed();
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), sound));
    }

    // Story scripts read from a folder of the test's own from now on; the game's tables are loaded already.
    void useScripts(const std::vector<std::pair<int, std::string>>& scripts)
    {
        const std::filesystem::path root = dir / "scripts";
        std::filesystem::create_directories(root / "xml" / "Story");
        for (const auto& [episode, lines] : scripts)
            std::ofstream(root / "xml" / "Story" / ("StoryData_" + std::to_string(episode) + ".xml"))
                << "<Root><DialogueDataList>" << lines << "</DialogueDataList></Root>";
        XmlParser::setResourceRoot(root);
    }
    static std::string line(int image, int sequence, const std::string& ment)
    {
        return "<DialogueData imageIndex=\"" + std::to_string(image) + "\" sequenceIndex=\"" +
            std::to_string(sequence) + "\" ment=\"" + ment + "\"/>";
    }

    // Both conveyors carry their segments: every segment has a speed.
    bool conveyorsMoving() const
    {
        for (const jConveyorMachine* machine : {game().conveyorMachine_Supply, game().conveyorMachine_Sale})
            for (const jConveyorBelt* belt : machine->conveyorBeltList)
                if (!belt->mRigidbody || belt->mRigidbody->velocity() == Vec2{})
                    return false;
        return true;
    }

    // Steps past the opening wait, until the first line takes a tap.
    void waitForFirstLine() { ASSERT_TRUE(stepUntil([this] { return dialogue().isNext; }, 3.0)); }
};
