/*
 * Pairs the XML names of a tutorial text's row with its members, in one table built at the first
 * call and kept from then on.
 */
#include "data/TutorialData.h"

const RecordFields<TutorialData>& TutorialData::recordFields()
{
    // Each name must match its element in the data exactly when a read is case sensitive, so keep
    // the spelling of both together.
    static const RecordFields<TutorialData> fields("TutorialData",
                                                   {
                                                       {"index", &TutorialData::index},
                                                       {"ment", &TutorialData::ment},
                                                       {"useMent", &TutorialData::useMent},
                                                       {"mentDelay", &TutorialData::mentDelay},
                                                       {"usePoint", &TutorialData::usePoint},
                                                       {"pointDelay", &TutorialData::pointDelay},
                                                       {"usePointBox", &TutorialData::usePointBox},
                                                   });
    return fields;
}
