/*
 * Divides a strip's width evenly among its captions and builds one button for each, with a
 * jTabStrip component on the parent object keeping the selection. The first tab is selected before
 * build returns, so a change callback connected afterwards does not hear of that first choice.
 */
#include "scene/popups/PopupTabStrip.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "scene/WidgetFactory.h"
#include "ui/jTabStrip.h"

namespace {
using W = WidgetFactory;
constexpr float GAP = 8.0f;
}

jTabStrip* PopupTabStrip::build(GameObject* parent, const std::string& name, Vec2 position, Vec2 size,
                                const std::vector<std::string>& captions)
{
    GameObject* o = W::object(parent, name, position, size);
    auto* strip = o->addComponent<jTabStrip>();
    strip->color_Selected = W::BERRY;
    strip->color_Idle = W::CRUST;
    const float count = static_cast<float>(captions.size());
    // At least one caption is required, as the width is divided by their count. Four tabs in 600
    // get (600 - 24) / 4 = 144 each, with centres from -228 to 228 in steps of 152.
    const float width = (size.x - GAP * (count - 1.0f)) / count;
    float x = -size.x * 0.5f + width * 0.5f;
    for (std::size_t i = 0; i < captions.size(); ++i) {
        Button* tab = W::button(o, "button_Tab_" + std::to_string(i + 1), {x, 0}, {width, size.y}, W::CRUST,
                                captions[i], nullptr, 26);
        // Both lists grow together, so one index means the same tab in each.
        strip->button_Tabs.push_back(tab);
        strip->image_Tabs.push_back(tab->gameObject().getComponent<Image>());
        x += width + GAP;
    }
    strip->show(0);
    wire(*strip);
    return strip;
}

void PopupTabStrip::wire(jTabStrip& strip)
{
    for (std::size_t i = 0; i < strip.button_Tabs.size(); ++i) {
        // Each listener captures its own copy of the index, because the loop's variable is gone by
        // the time a tab is tapped.
        const int index = static_cast<int>(i);
        strip.button_Tabs[i]->addListener([&strip, index] { strip.clickedButton_Tab(index); });
    }
}
