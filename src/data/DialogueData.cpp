/*
 * Pairs the field names of a dialogue line with the members that hold their values.
 */
#include "data/DialogueData.h"

const RecordFields<DialogueData>& DialogueData::recordFields()
{
    // Built once, on the first call, so the returned reference stays valid until the program ends.
    static const RecordFields<DialogueData> fields("DialogueData",
                                                   {
                                                       {"index", &DialogueData::index},
                                                       {"ment", &DialogueData::ment},
                                                       {"imageIndex", &DialogueData::imageIndex},
                                                       {"sequenceIndex", &DialogueData::sequenceIndex},
                                                   });
    return fields;
}
