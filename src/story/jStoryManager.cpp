/*
 * Ties each list row to an episode by position: the row at position 0 is episode 1 and takes the
 * first title, condition and opened flag. initStory gives the rows their texts once, and each
 * showing of the popup rereads the opened flags before it appears. A tap on an opened row closes
 * the list and hands the episode to the dialogue player.
 */
#include "story/jStoryManager.h"

#include "data/jDataManager.h"
#include "engine/GameObject.h"
#include "story/jDialogueManager.h"
#include "story/jStoryItem.h"
#include "ui/jSoundManager.h"
#include "ui/jToast.h"

// Both lists must stay in episode order and equally long, because one position is used to read the
// two of them.
jStoryManager::jStoryManager()
    : storyTitle{"망해가는 파루네에 zev 출현하다",
                 "새로운 재료가 필요해",
                 "모코에 실망한 zev",
                 "이상한 zev의 솔루션",
                 "zev의 반죽 평가",
                 "투자왕 모코",
                 "zev의 반죽 평가 2",
                 "미래에서 온 zev??",
                 "zev을 의심하는 모코",
                 "zev의 골목식당",
                 "우울한 모코"},
      storyInfo{"인트로",
                "두 번째 공급재료(쌀) 구매 시 공개",
                "반죽 30개 연속으로 자동획득 시 공개",
                "재활용품 300개 보유 시 공개",
                "반죽 1개 업그레이드 완료(MAX) 시 공개",
                "총 투자 100회 시 공개",
                "반죽 10개 업그레이드 완료(MAX) 시 공개",
                "우주선 투자 20회 시 공개",
                "관리 시설 업그레이드 총 30회 시 공개",
                "마지막 작업소 구매 시 공개",
                "펫 입양 시 공개"}
{
}

void jStoryManager::initStory()
{
    for (std::size_t position = 0; position < storyItems.size(); ++position) {
        // A row without both a title and a condition gets empty texts instead of reading past a
        // list's end.
        const bool known = position < storyTitle.size() && position < storyInfo.size();
        storyItems[position]->initStoryItem(static_cast<int32_t>(position) + 1, known ? storyTitle[position] : "",
                                            known ? storyInfo[position] : "");
    }
}

void jStoryManager::showStoryPopup()
{
    refreshStoryPopup();
    object_StoryPopup->setActive(true);
}

void jStoryManager::hideStoryPopup() { object_StoryPopup->setActive(false); }

void jStoryManager::refreshStoryPopup()
{
    const std::vector<bool>& opened = jDataManager::isStoryOpened;
    // Rows beyond the end of the flags count as locked.
    for (std::size_t position = 0; position < storyItems.size(); ++position)
        storyItems[position]->refreshItem(position < opened.size() && opened[position]);
}

bool jStoryManager::isActive() const { return object_StoryPopup && object_StoryPopup->activeSelf(); }

void jStoryManager::clickedButton_Close()
{
    jSoundManager::playSFX("button");
    hideStoryPopup();
}

void jStoryManager::clickedButton_Story(const jStoryItem& item)
{
    jSoundManager::playSFX("button");
    // This is the state from the last refresh, so the tap obeys what the row currently shows.
    if (item.isStoryOpened)
        showStory(item.itemIndex);
    else if (jToast* toast = jToast::instance())
        toast->showToast(MESSAGE_LOCKED, 2.0f);
}

void jStoryManager::showStory(int32_t index)
{
    hideStoryPopup();
    // Forced, because the episode is already marked opened and an ordinary request would be
    // refused; no callback is needed at its end.
    if (dialogueManager)
        dialogueManager->showDialogue(index, nullptr, true);
}
