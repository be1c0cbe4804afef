/*
 * Gives the generic record code access to an exchange offer's texts and item counts by name.
 */
#include "data/RecycleExchangeData.h"

const RecordFields<RecycleExchangeData>& RecycleExchangeData::recordFields()
{
    // Ignoring case folds letters only: "ItemCount_1" then finds itemCount_1, but "itemCount1"
    // does not, as the underscore counts towards the length and the comparison.
    static const RecordFields<RecycleExchangeData> fields("RecycleExchangeData",
                                                          {
                                                              {"index", &RecycleExchangeData::index},
                                                              {"title", &RecycleExchangeData::title},
                                                              {"info", &RecycleExchangeData::info},
                                                              {"itemCount_1", &RecycleExchangeData::itemCount_1},
                                                              {"itemCount_2", &RecycleExchangeData::itemCount_2},
                                                              {"itemCount_3", &RecycleExchangeData::itemCount_3},
                                                          });
    return fields;
}
