/*
 * Keeps one tab selected and repaints the faces and pages from selected_; select adds the change
 * callback on top of show, which tells nobody.
 */
#include "ui/jTabStrip.h"

#include "engine/GameObject.h"
#include "engine/Image.h"

void jTabStrip::show(int index)
{
    if (index < 0 || index >= tabCount())
        return;
    selected_ = index;
    refresh();
}

void jTabStrip::select(int index)
{
    if (index < 0 || index >= tabCount() || index == selected_)
        return;
    show(index);
    if (onChanged_) {
        // Called through a copy, so a callback that replaces onChanged_ does not destroy itself
        // while it runs.
        Changed onChanged = onChanged_;
        onChanged(index);
    }
}

// The popup told of the change plays its sound; the tab already shown does nothing, silently.
void jTabStrip::clickedButton_Tab(int index) { select(index); }

void jTabStrip::refresh()
{
    for (std::size_t i = 0; i < image_Tabs.size(); ++i)
        if (image_Tabs[i])
            image_Tabs[i]->setColor(static_cast<int>(i) == selected_ ? color_Selected : color_Idle);
    for (std::size_t i = 0; i < object_Pages.size(); ++i)
        if (object_Pages[i])
            object_Pages[i]->setActive(static_cast<int>(i) == selected_);
}
