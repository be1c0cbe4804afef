#pragma once
// Builds the story list popup, its eleven episode rows and its manager (jStoryManager) on their own layer.
#include <vector>

class Button;
class GameObject;
class jGameManager;
class jStoryItem;
class jStoryManager;

class StoryPopupBuilder {
public:
    static void build(GameObject* canvas, jGameManager& game);

private:
    struct Buttons {
        Button* button_Close;
        std::vector<jStoryItem*> rows;
    };
    static GameObject* buildList(GameObject* content);
    static jStoryItem* buildRow(GameObject* list, int index);
    // The one place this popup's buttons meet their handlers.
    static void wire(const Buttons& buttons, jStoryManager& story);
};
