/*
 * Fills one row with a factory's name and its grouped gold amount, skipping unset texts.
 */
#include "progression/jSupplyFactoryOfflineItem.h"

#include "engine/Format.h"
#include "engine/Text.h"

void jSupplyFactoryOfflineItem::setOfflineReward(const std::string& title, int64_t reward)
{
    if (text_Title)
        text_Title->setText(title);
    if (text_Reward)
        text_Reward->setForms(Format::forms("{0:N0}", reward));
}
