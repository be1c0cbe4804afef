/*
 * Pairs the field names of an investment row with the members that hold them, in one table shared
 * by all callers.
 */
#include "data/FundData.h"

const RecordFields<FundData>& FundData::recordFields()
{
    // Of the numeric members, minFund alone is 64-bit: "3000000000" converts there but is refused
    // for rewardMax, which then keeps its earlier value, 20 in a fresh record.
    static const RecordFields<FundData> fields("FundData",
                                               {
                                                   {"index", &FundData::index},
                                                   {"title", &FundData::title},
                                                   {"desc", &FundData::desc},
                                                   {"minFund", &FundData::minFund},
                                                   {"rewardMin", &FundData::rewardMin},
                                                   {"rewardMax", &FundData::rewardMax},
                                                   {"rewardInterval", &FundData::rewardInterval},
                                                   {"duration", &FundData::duration},
                                                   {"immediatelyCost", &FundData::immediatelyCost},
                                               });
    return fields;
}
