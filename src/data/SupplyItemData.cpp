/*
 * Ties the XML names of a supply material's row to its members, in one table built on the first
 * call and reused afterwards.
 */
#include "data/SupplyItemData.h"

const RecordFields<SupplyItemData>& SupplyItemData::recordFields()
{
    // XmlParser::write names each record's element after this string, and their parent
    // SupplyItemDataList.
    static const RecordFields<SupplyItemData> fields("SupplyItemData",
                                                     {
                                                         {"index", &SupplyItemData::index},
                                                         {"title", &SupplyItemData::title},
                                                         {"desc", &SupplyItemData::desc},
                                                         {"info", &SupplyItemData::info},
                                                         {"purchaseCost", &SupplyItemData::purchaseCost},
                                                     });
    return fields;
}
