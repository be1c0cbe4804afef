/*
 * Shows one script line in a box, with the line's imageIndex choosing both the speaker's side and
 * the animation clip. initDialogueItem must run first, because it finds the Animator; until then
 * lines appear without their clips. The box is reused from line to line, so each spoken or
 * narrated line also hides what the previous speaker left.
 */
#include "story/jDialogueItem.h"

#include "core/SceneRefs.h"
#include "data/DialogueData.h"
#include "engine/Animator.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Text.h"

namespace {
using SceneRefs::setShown;
}

std::string jDialogueItem::clipName(int32_t number) { return Format::format("DialogueAnimation_{0}", number); }

void jDialogueItem::initDialogueItem(int32_t index)
{
    itemIndex = index;
    animation_Dialogue = gameObject().getComponent<Animator>();
}

void jDialogueItem::setDialogue(const DialogueData& data)
{
    switch (data.imageIndex) {
    case IMAGE_NARRATION:
        // Narration has no portrait and borrows zev's next button. It plays no clip, so the box is
        // put back at the origin by hand in case an earlier clip moved it.
        showSide(nullptr, text_Ment, object_NextButton_Back, data.ment);
        if (object_DialogueBox)
            object_DialogueBox->setLocalPosition({0.0f, 0.0f});
        break;
    case IMAGE_BACK:
        showSide(object_Character_Back, text_Ment_Back, object_NextButton_Back, data.ment);
        playClip(data.imageIndex);
        break;
    case IMAGE_DOUGH:
        showSide(object_Character_Dough, text_Ment_Dough, object_NextButton_Dough, data.ment);
        playClip(data.imageIndex);
        break;
    default:
        // A stage direction: the box keeps what it shows and only moves.
        playClip(data.imageIndex);
        break;
    }
}

void jDialogueItem::showSide(GameObject* character, Text* ment, GameObject* nextButton, const std::string& line)
{
    // The null test matters: for narration `character` is null and would otherwise equal a
    // portrait reference that was never set.
    setShown(object_Character_Back, character && character == object_Character_Back);
    setShown(object_Character_Dough, character && character == object_Character_Dough);
    for (Text* text : {text_Ment_Back, text_Ment_Dough, text_Ment})
        setShown(text, text == ment);
    if (ment)
        ment->setText(line);
    setShown(object_NextButton_Back, nextButton == object_NextButton_Back);
    setShown(object_NextButton_Dough, nextButton == object_NextButton_Dough);
}

void jDialogueItem::playClip(int32_t number)
{
    if (animation_Dialogue)
        animation_Dialogue->play(clipName(number));
}
