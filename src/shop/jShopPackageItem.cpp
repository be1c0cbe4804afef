/*
 * Stores a package row's number and shows its price, leaving the text untouched when the number is
 * outside the cost table.
 */
#include "shop/jShopPackageItem.h"

#include "core/Numbered.h"
#include "core/jUserDefine.h"
#include "engine/Format.h"
#include "engine/Text.h"

void jShopPackageItem::initPackageItem(int32_t index)
{
    itemIndex = index;
    if (text_Cost && Numbered::contains(jUserDefine::SHOP_PACKAGE_COST, index))
        text_Cost->setForms(
            Format::priceForms("{0:N0}원", int64_t{jUserDefine::SHOP_PACKAGE_COST[Numbered::position(index)]}));
}
