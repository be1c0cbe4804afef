#pragma once
// The frame every feature popup stands in: a dimmer that swallows taps, a panel, its title and close button.
#include "engine/Vec2.h"

#include <string>

class Button;
class GameObject;
class Text;
class jPopupEntry;

// Built hidden, as a full-screen "object_<Name>Popup" holding "Dimmer" and "Panel"; the panel holds
// "text_Title", "button_Close" (top right) and "Content", the area under the title the popup fills.
// The frame wires nothing: the popup's own wire function connects button_Close to its manager.
// Each frame carries its jPopupEntry, so the step that clears the screen for a lesson knows every popup.
struct PopupFrame {
    static constexpr float TITLE_HEIGHT = 90.0f;
    static constexpr float CLOSE_SIZE = 72.0f;

    GameObject* object_Popup = nullptr;
    GameObject* panel = nullptr;
    Text* text_Title = nullptr;
    Button* button_Close = nullptr;
    GameObject* content = nullptr;
    jPopupEntry* entry = nullptr;

    static PopupFrame build(GameObject* parent, const std::string& name, Vec2 panelSize, const std::string& title);
    // Gives the panel a new size, its title and close button staying at its top and `content` under them,
    // for a popup whose panel follows what it shows. What `content` holds keeps its place from the centre.
    void setPanelSize(Vec2 panelSize) const;
    // The full-screen shade under a popup; it takes every tap that misses the panel. It gives the popup its
    // jPopupEntry, found with getComponent<jPopupEntry>().
    static GameObject* dimmer(GameObject* popup);
    // A tab's popup leaves the tab bar uncovered, so its tab closes it and the other tabs switch to theirs.
    static void uncoverTabBar(const PopupFrame& frame);
};
