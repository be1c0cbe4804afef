#pragma once
// Builds a tab strip (jTabStrip): one button per caption side by side, the first selected.
#include "engine/Vec2.h"

#include <string>
#include <vector>

class Button;
class GameObject;
class jTabStrip;

// The strip "<name>" holds "button_Tab_1" … "button_Tab_N" (each with its caption). The tabs' taps are
// wired here, to select; the popup's wire function connects jTabStrip::setOnChanged to its manager
// and may hand the strip one page per tab in object_Pages.
class PopupTabStrip {
public:
    static jTabStrip* build(GameObject* parent, const std::string& name, Vec2 position, Vec2 size,
                            const std::vector<std::string>& captions);

private:
    static void wire(jTabStrip& strip);
};
