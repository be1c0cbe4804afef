#pragma once
// One line box of the dialogue player: shows a line for zev, for Moko or as narration, and plays the box's clips.
#include "engine/Component.h"

#include <cstdint>
#include <string>

class Animator;
class DialogueData;
class GameObject;
class Text;

class jDialogueItem : public Component {
public:
    // Who a line's imageIndex names; any other number only plays the clip of that number.
    static constexpr int32_t IMAGE_NARRATION = 0;
    static constexpr int32_t IMAGE_BACK = 1;
    static constexpr int32_t IMAGE_DOUGH = 2;

    // Scene references, set by the popup's builder. "_Back" is zev's side, "_Dough" Moko's.
    GameObject* object_DialogueBox = nullptr;
    GameObject* object_Character_Back = nullptr;
    GameObject* object_Character_Dough = nullptr;
    Text* text_Ment_Back = nullptr;
    Text* text_Ment_Dough = nullptr;
    Text* text_Ment = nullptr;
    GameObject* object_NextButton_Back = nullptr;
    GameObject* object_NextButton_Dough = nullptr;
    // Taken from the item's own object at set-up.
    Animator* animation_Dialogue = nullptr;

    int32_t itemIndex = 0;

    static std::string clipName(int32_t number);

    void initDialogueItem(int32_t index);
    void setDialogue(const DialogueData& data);

private:
    // Shows one speaker's portrait, text and next button and hides the others'.
    void showSide(GameObject* character, Text* ment, GameObject* nextButton, const std::string& line);
    void playClip(int32_t number);
};
