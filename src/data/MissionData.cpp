/*
 * Ties a mission's index and its three texts to their field names.
 */
#include "data/MissionData.h"

const RecordFields<MissionData>& MissionData::recordFields()
{
    // Text converts whatever it contains, so index is the one member here whose assignment can
    // fail.
    static const RecordFields<MissionData> fields("MissionData",
                                                  {
                                                      {"index", &MissionData::index},
                                                      {"prologueMent", &MissionData::prologueMent},
                                                      {"progressMent", &MissionData::progressMent},
                                                      {"epilogueMent", &MissionData::epilogueMent},
                                                  });
    return fields;
}
