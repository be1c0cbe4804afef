/*
 * Fills a gem row's texts from the shop tables by its number, counted from 1, skipping text fields
 * that are null.
 */
#include "shop/jShopItem.h"

#include "core/Numbered.h"
#include "core/jUserDefine.h"
#include "engine/Format.h"
#include "engine/Text.h"

void jShopItem::initShopItem(int32_t index)
{
    // Stored before the range check, so an unknown row keeps its number but gets no texts.
    itemIndex = index;
    if (!Numbered::contains(jUserDefine::SHOP_GEM_VALUE, index))
        return;
    const std::size_t at = Numbered::position(index);
    const int64_t gems = int64_t{jUserDefine::SHOP_GEM_VALUE[at]} + jUserDefine::SHOP_GEM_BONUS[at];
    if (text_Value)
        text_Value->setForms(Format::forms("보석 {0:N0}개", gems));
    if (text_Desc)
        text_Desc->setForms(Format::forms("보석 {0:N0}개를 구매합니다.", gems));
    if (text_Cost)
        text_Cost->setForms(Format::priceForms("{0:N0}원", int64_t{jUserDefine::SHOP_GEM_COST[at]}));
}
