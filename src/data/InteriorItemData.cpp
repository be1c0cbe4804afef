/*
 * Lists the named members of an interior piece for generic reading and writing.
 */
#include "data/InteriorItemData.h"

const RecordFields<InteriorItemData>& InteriorItemData::recordFields()
{
    // Built on the first call and kept for the whole run, so the returned reference and pointers
    // to its fields stay valid.
    static const RecordFields<InteriorItemData> fields("InteriorItemData",
                                                       {
                                                           {"index", &InteriorItemData::index},
                                                           {"title", &InteriorItemData::title},
                                                           {"info", &InteriorItemData::info},
                                                           {"value", &InteriorItemData::value},
                                                           {"purchaseGem", &InteriorItemData::purchaseGem},
                                                       });
    return fields;
}
