#pragma once
// A strip of tabs, one selected: a tap on another selects it, shows its page and tells the popup.
#include "engine/Color.h"
#include "engine/Component.h"

#include <functional>
#include <vector>

class Button;
class GameObject;
class Image;

// Built by PopupTabStrip (src/scene/popups), which also wires the tabs' taps here; the popup's own
// wire function connects setOnChanged to its manager.
class jTabStrip : public Component {
public:
    using Changed = std::function<void(int)>;

    // Shows the selected tab's face and page once the popup is first shown.
    void awake() override { refresh(); }

    // Called with the new tab's index (0-based) when the selection changes, never for the same tab.
    void setOnChanged(Changed onChanged) { onChanged_ = std::move(onChanged); }
    // Selects a tab without telling anyone (opening the popup on a given tab).
    void show(int index);
    // Selects a tab and tells the popup when it changed.
    void select(int index);
    int selected() const { return selected_; }
    int tabCount() const { return static_cast<int>(button_Tabs.size()); }

    void clickedButton_Tab(int index);

    // Scene references, one per tab; a tab without a page leaves the popup to show its content.
    std::vector<Button*> button_Tabs;
    std::vector<Image*> image_Tabs;
    std::vector<GameObject*> object_Pages;
    Color color_Selected;
    Color color_Idle;

private:
    void refresh();

    int selected_ = 0;
    Changed onChanged_;
};
