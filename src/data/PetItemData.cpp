/*
 * Provides the name-to-member table through which a pet row is filled and written.
 */
#include "data/PetItemData.h"

const RecordFields<PetItemData>& PetItemData::recordFields()
{
    // Empty text is not a number, so an empty purchaseGem is refused and a fresh record keeps 10
    // instead of becoming 0.
    static const RecordFields<PetItemData> fields("PetItemData",
                                                  {
                                                      {"index", &PetItemData::index},
                                                      {"title", &PetItemData::title},
                                                      {"desc", &PetItemData::desc},
                                                      {"info", &PetItemData::info},
                                                      {"purchaseGem", &PetItemData::purchaseGem},
                                                  });
    return fields;
}
