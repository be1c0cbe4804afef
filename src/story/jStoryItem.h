#pragma once
// One row of the story list: an episode's number and title when opened, what opens it while locked.
#include "engine/Color.h"
#include "engine/Component.h"

#include <cstdint>
#include <string>

class Button;
class Image;
class Text;

class jStoryItem : public Component {
public:
    static constexpr float OPENED_BOX_WIDTH = 654.0f;
    static constexpr float LOCKED_BOX_WIDTH = 626.0f;
    // An opened row's box is warmed from the shared row picture, so its cream episode number reads on it.
    static constexpr Color OPENED_BOX_TINT = Color::rgb(0xD9A066);

    // Scene references, set by the popup's builder.
    Image* image_ItemBox = nullptr;
    Text* text_Title = nullptr;
    Button* button_Story = nullptr;

    bool isStoryOpened = false;
    // The episode: it names the script and the opened flag.
    int32_t itemIndex = 0;
    std::string currentTitle;
    std::string currentInfo;
    // The number the row shows, which lists the pet episode beside the other early ones.
    int32_t storyIndex = 0;

    void initStoryItem(int32_t index, std::string title, std::string info);
    void refreshItem(bool isOpened);

private:
    void setBox(std::size_t sprite, float width, Color tint);
};
