/*
 * Plays a story as a chain of timed steps driven by taps. showDialogue loads the script and starts
 * the opening sequence; after that each accepted tap shows one more line, and the tap after the
 * last line ends the story. isNext is the gate: it is true only while a tap may advance, and each
 * step closes it until its wait is over. Opened flags live in jDataManager and are passed to the
 * user data whenever one is set here.
 */
#include "story/jDialogueManager.h"

#include "core/jUserDefine.h"
#include "data/XmlParser.h"
#include "data/jDataManager.h"
#include "data/jUserData.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/ScreenCapture.h"
#include "story/jDialogueItem.h"
#include "ui/jSoundManager.h"

namespace {
bool isKnownStory(int32_t storyIndex)
{
    // Episodes count from 1 and flags from 0, so with 11 flags 1 to 11 pass while 0 and 12 are
    // refused.
    return storyIndex >= 1 && static_cast<std::size_t>(storyIndex) <= jDataManager::isStoryOpened.size();
}

void markOpened(int32_t storyIndex)
{
    jDataManager::isStoryOpened[static_cast<std::size_t>(storyIndex - 1)] = true;
    jUserData::instance()->setStoryOpenStats(jDataManager::isStoryOpened);
}

void playMusic(const std::string& name)
{
    if (jSoundManager* sound = jSoundManager::instance())
        sound->playBGM(name);
}
}

void jDialogueManager::initDialogue()
{
    int32_t index = 1;
    for (jDialogueItem* item : dialogueItems)
        item->initDialogueItem(index++);
}

bool jDialogueManager::showDialogue(int32_t storyIndex, DialogueClosedDelegate del, bool isForcedOpen)
{
    if (!isKnownStory(storyIndex))
        return false;
    // Tested before isForcedOpen, so even a replay from the story list does not play during a
    // tutorial.
    if (jUserDefine::IS_TUTORIAL) {
        // Not played over a tutorial; the story list replays it later.
        markOpened(storyIndex);
        return false;
    }
    if (!isForcedOpen) {
        if (jDataManager::isStoryOpened[static_cast<std::size_t>(storyIndex - 1)])
            return false;
        // Marked at the start, not the end, so a second request made while the story runs is
        // refused.
        markOpened(storyIndex);
        jSoundManager::playSFX("newstory");
    }
    hideDialogueItems();
    // If another story was still running, its callback is replaced here and never runs.
    closedPopup = std::move(del);
    dialogueData = XmlParser::read<DialogueData>(Format::format(SCRIPT_PATH, storyIndex));
    // A story started over another replaces it from its first line.
    stopAllSequences();
    startSequence(startStory());
    playMusic("bgm_story");
    return true;
}

Sequence jDialogueManager::startStory()
{
    // Taps stay blocked through both waits: the first line appears after 1.2 s and can be tapped
    // away 0.5 s later.
    isNext = false;
    object_DialoguePopup->setActive(true);
    co_await waitEndOfFrame();
    // The caller has had its say (the opening pauses the conveyors) before an empty script ends.
    if (dialogueData.empty()) {
        endStory();
        co_return;
    }
    if (capturedImage)
        capturedImage->capture();
    dialogueSeqIndex = 0;
    co_await waitSeconds(FIRST_LINE_DELAY);
    showDialogueItem();
    co_await waitSeconds(LINE_DELAY);
    isNext = true;
}

void jDialogueManager::showDialogueItem()
{
    // Reached by the tap that follows the last line, since the index already moved past it when
    // that line was shown.
    if (dialogueSeqIndex >= static_cast<int32_t>(dialogueData.size())) {
        endStory();
        return;
    }
    const DialogueData& line = dialogueData[static_cast<std::size_t>(dialogueSeqIndex++)];
    std::size_t target = 0;
    // A line with sequenceIndex 2 joins the first box on screen; any other line clears both and
    // starts again in the first. With a single box, every line takes the clearing path.
    if (line.sequenceIndex == 2 && dialogueItems.size() > 1)
        target = 1;
    else
        hideDialogueItems();
    jDialogueItem* item = dialogueItems[target];
    item->gameObject().setActive(true);
    item->setDialogue(line);
}

void jDialogueManager::clickedButton_Next()
{
    if (!isNext)
        return;
    // Closed before the sequence starts, so a quick double tap advances one line only.
    isNext = false;
    jSoundManager::playSFX("button");
    startSequence(playNextDialogue());
}

Sequence jDialogueManager::playNextDialogue()
{
    showDialogueItem();
    co_await waitSeconds(LINE_DELAY);
    // The last tap ended the story; the next one starts with its own wait.
    if (isActive())
        isNext = true;
}

void jDialogueManager::endStory()
{
    // Taken out first, so a callback that starts another story keeps that story's own.
    DialogueClosedDelegate closed = std::move(closedPopup);
    closedPopup = nullptr;
    if (closed)
        closed();
    hideDialogue();
    if (capturedImage)
        capturedImage->release();
    playMusic("bgm_main");
}

void jDialogueManager::hideDialogue()
{
    hideDialogueItems();
    object_DialoguePopup->setActive(false);
}

void jDialogueManager::hideDialogueItems()
{
    for (jDialogueItem* item : dialogueItems)
        item->gameObject().setActive(false);
}

bool jDialogueManager::isActive() const { return object_DialoguePopup && object_DialoguePopup->activeSelf(); }
