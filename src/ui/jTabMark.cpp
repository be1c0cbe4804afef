/*
 * Swaps the tab's sprite and caption colour, skipping whichever of them is missing.
 */
#include "ui/jTabMark.h"

#include "engine/Image.h"
#include "engine/Text.h"

void jTabMark::show(bool open)
{
    open_ = open;
    if (image_Tab)
        image_Tab->setSprite(open ? sprite_Open : sprite_Idle);
    if (text_Tab)
        text_Tab->setColor(open ? color_Open : color_Idle);
}
