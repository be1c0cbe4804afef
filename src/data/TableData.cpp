/*
 * Binds the XML names of a work table's row to its members, in a single table that is built on the
 * first call and shared by later ones.
 */
#include "data/TableData.h"

const RecordFields<TableData>& TableData::recordFields()
{
    // The strings are the file format: XmlParser::write uses them as child element names, so a
    // changed string no longer matches documents already saved. A new member needs its own entry
    // here, as writing walks this table and leaves out what it does not list.
    static const RecordFields<TableData> fields("TableData",
                                                {
                                                    {"index", &TableData::index},
                                                    {"group", &TableData::group},
                                                    {"groupIndex", &TableData::groupIndex},
                                                    {"purchaseCostGold", &TableData::purchaseCostGold},
                                                    {"purchaseCostGem", &TableData::purchaseCostGem},
                                                    {"upgradeCost_1", &TableData::upgradeCost_1},
                                                    {"upgradeCost_2", &TableData::upgradeCost_2},
                                                    {"upgradeCost_3", &TableData::upgradeCost_3},
                                                    {"upgradeCost_4", &TableData::upgradeCost_4},
                                                    {"upgradeCost_5", &TableData::upgradeCost_5},
                                                    {"upgradeCost_6", &TableData::upgradeCost_6},
                                                    {"upgradeCost_7", &TableData::upgradeCost_7},
                                                    {"upgradeCost_8", &TableData::upgradeCost_8},
                                                    {"upgradeFactor", &TableData::upgradeFactor},
                                                });
    // The table is static, so the reference stays good until the program ends.
    return fields;
}
