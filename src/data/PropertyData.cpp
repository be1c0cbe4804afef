/*
 * Describes a skill row as a list of names and member pointers, which generic code walks or
 * searches.
 */
#include "data/PropertyData.h"

const RecordFields<PropertyData>& PropertyData::recordFields()
{
    // The quoted names are what lookup compares, so changing one stops data that uses the old name
    // from matching, while renaming only the C++ member does not. A refused value leaves a fresh
    // record's default, such as 32 for initDuration.
    static const RecordFields<PropertyData> fields("PropertyData",
                                                   {
                                                       {"index", &PropertyData::index},
                                                       {"title", &PropertyData::title},
                                                       {"info", &PropertyData::info},
                                                       {"maxLevel", &PropertyData::maxLevel},
                                                       {"initValue", &PropertyData::initValue},
                                                       {"intervalValue", &PropertyData::intervalValue},
                                                       {"initPoint", &PropertyData::initPoint},
                                                       {"intervalPoint", &PropertyData::intervalPoint},
                                                       {"initDuration", &PropertyData::initDuration},
                                                       {"intervalDuration", &PropertyData::intervalDuration},
                                                   });
    return fields;
}
