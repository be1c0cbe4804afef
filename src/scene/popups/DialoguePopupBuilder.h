#pragma once
// Builds the dialogue popup with its two line boxes and the story player (jDialogueManager) on their own layer.
#include <vector>

class Button;
class GameObject;
class jDialogueItem;
class jDialogueManager;
class jGameManager;

class DialoguePopupBuilder {
public:
    static void build(GameObject* canvas, jGameManager& game);

private:
    struct Buttons {
        std::vector<Button*> nextButtons;
        // A tap anywhere on a line box reads on, as its 다음 does.
        std::vector<Button*> boxes;
    };
    // One line box with both speakers' portraits; `y` is its place on the screen.
    static jDialogueItem* buildItem(GameObject* popup, int index, float y, Buttons& buttons);
    static void buildPortrait(GameObject* item, const char* name, const char* sprite, const char* speaker, float x);
    static void addClips(GameObject* item);
    // The one place this popup's buttons meet their handlers.
    static void wire(const Buttons& buttons, jDialogueManager& dialogue);
};
