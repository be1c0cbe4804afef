/*
 * Maps the names in a facility row to the members they fill, so generic code can read and write
 * the row without knowing its type.
 */
#include "data/InfraItemData.h"

const RecordFields<InfraItemData>& InfraItemData::recordFields()
{
    // Lookup compares whole names, so "upgradeGem" does not catch "upgradeGemInterval". Numbers
    // must be whole: " 12 " sets maxLevel to 12, while "12.5" is refused and a fresh record keeps
    // 10.
    static const RecordFields<InfraItemData> fields("InfraItemData",
                                                    {
                                                        {"index", &InfraItemData::index},
                                                        {"title", &InfraItemData::title},
                                                        {"desc", &InfraItemData::desc},
                                                        {"info", &InfraItemData::info},
                                                        {"maxLevel", &InfraItemData::maxLevel},
                                                        {"initValue", &InfraItemData::initValue},
                                                        {"intervalValue", &InfraItemData::intervalValue},
                                                        {"upgradeGem", &InfraItemData::upgradeGem},
                                                        {"upgradeGemInterval", &InfraItemData::upgradeGemInterval},
                                                        {"upgradeGold", &InfraItemData::upgradeGold},
                                                        {"upgradeGoldInterval", &InfraItemData::upgradeGoldInterval},
                                                    });
    return fields;
}
