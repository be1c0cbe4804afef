/*
 * Keeps one away flag per table and moves a table's staff out or home by changing the flag, saving
 * the list, calling the table and showing a toast, in that order. Sending first clears the flags
 * of the whole group, so at most one of its tables is away afterwards. Tables are numbered from 1,
 * and a number beyond the flag list counts as at home.
 */
#include "production/jSecondment.h"

#include "core/Numbered.h"
#include "data/jDataManager.h"
#include "data/jUserData.h"
#include "engine/Format.h"
#include "production/jProductTable.h"
#include "ui/jToast.h"

namespace {
constexpr float TOAST_SECONDS = 3.0f;

std::string factoryTitle(int32_t groupIndex)
{
    const SupplyFactoryData* factory = Numbered::find(jDataManager::supplyFactoriesData, groupIndex);
    return factory ? factory->title : std::string{};
}

void saveFlags() { jUserData::instance()->setSupplyFactorySecondmentStats(jDataManager::secondmentStats); }
}

bool jSecondment::isAway(int32_t tableIndex)
{
    return Numbered::valueOr(jDataManager::secondmentStats, tableIndex, false);
}

void jSecondment::setAway(int32_t tableIndex, bool away)
{
    std::vector<bool>& stats = jDataManager::secondmentStats;
    if (tableIndex < 1)
        return;
    // The list grows on demand and new places read as home: setting table 7 on a list of 4 makes
    // it 7 long, with 5 and 6 false.
    if (stats.size() < static_cast<std::size_t>(tableIndex))
        stats.resize(static_cast<std::size_t>(tableIndex), false);
    stats[Numbered::position(tableIndex)] = away;
}

void jSecondment::send(const std::vector<jProductTable*>& tables, jProductTable& table)
{
    // Groups are consecutive runs of TABLES_PER_GROUP tables: group 1 starts at table 1, group 2
    // at TABLES_PER_GROUP + 1.
    const int32_t first = jDataManager::TABLES_PER_GROUP * (table.groupIndex - 1) + 1;
    for (int32_t tableIndex = first; tableIndex < first + jDataManager::TABLES_PER_GROUP; ++tableIndex) {
        if (!isAway(tableIndex))
            continue;
        // The flag is cleared even when `tables` has no entry to call home. The run includes the
        // table being sent, so one already away returns before it goes again.
        setAway(tableIndex, false);
        if (jProductTable* const* other = Numbered::find(tables, tableIndex); other && *other)
            (*other)->returnSecondment();
    }
    setAway(table.tableIndex, true);
    // One save covers both the table that came home and the one that goes.
    saveFlags();
    table.sendSecondment();
    jToast::instance()->showToast(Format::format("{0}번 작업소 직원들이 {1}(으)로 파견을 떠났습니다.", table.tableIndex,
                                                 factoryTitle(table.groupIndex)),
                                  TOAST_SECONDS);
}

void jSecondment::bringHome(jProductTable& table)
{
    setAway(table.tableIndex, false);
    saveFlags();
    table.returnSecondment();
    jToast::instance()->showToast(Format::format("{0}번 작업소 직원들이 {1}에서 파견복귀하였습니다.", table.tableIndex,
                                                 factoryTitle(table.groupIndex)),
                                  TOAST_SECONDS);
}
