#pragma once
// Marks a bottom-bar tab open exactly while the popup it sits on is shown, however that popup opens or closes.
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Sprite.h"

class Image;
class Text;

// Sits on the popup's own object: the popup's showing and hiding (its close button, the back key, another
// tab, a lesson clearing the screen) are what turn the mark on and off, so no path can leave it behind.
class jTabMark : public Component {
public:
    void onEnable() override { show(true); }
    void onDisable() override { show(false); }

    bool isOpen() const { return open_; }

    // Scene references: the tab's face and caption, and how each looks open and idle.
    Image* image_Tab = nullptr;
    Text* text_Tab = nullptr;
    SpritePtr sprite_Open;
    SpritePtr sprite_Idle;
    Color color_Open;
    Color color_Idle;

private:
    void show(bool open);

    bool open_ = false;
};
