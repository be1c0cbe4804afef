/*
 * Fills the statistics page and keeps it current while it is open. Showing the page fills the rows
 * once, then starts a sequence that refills them each second until the page closes. A refresh
 * pulls the present figures from jStatistics and jIncomeBreakdown and keeps none of them here.
 * Each figure passes through setValue, which finds its text by the Row number, so text_Values must
 * follow the order of that enum.
 */
#include "ui/jStatisticsManager.h"

#include "data/jIncomeBreakdown.h"
#include "data/jStatistics.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "ui/jSoundManager.h"

#include <string>
#include <utility>

namespace {
using GoldSource = jStatistics::GoldSource;
constexpr float REFRESH_SECONDS = 1.0f;
constexpr int64_t SECONDS_PER_MINUTE = 60;
constexpr int64_t MINUTES_PER_HOUR = 60;

std::vector<std::string> goldForms(int64_t gold) { return Format::forms("{0:N0}골드", gold); }
std::vector<std::string> percentForms(int64_t percent) { return Format::forms("+{0:N0}%", percent); }
// A buff or the booster: its factor while it runs, the plain ×1 otherwise.
std::vector<std::string> factorForms(bool running, const std::string& factor)
{
    // A single form either way, so there is no shorter text to fall back on: a running factor of 3
    // reads as in use ×3, an idle one as ×1 whatever the factor.
    return {running ? Format::format("사용 중 ×{0}", factor) : std::string("×1")};
}
}

void jStatisticsManager::showStatisticsPopup()
{
    if (!object_StatisticsPopup)
        return;
    // Filled before it is shown, so the page does not open on the figures of its last visit.
    refreshStatisticsPopup();
    object_StatisticsPopup->setActive(true);
    // A second show without a hide in between would otherwise leave two refresh loops running.
    stopAllSequences();
    startSequence(playRefresh());
}

void jStatisticsManager::hideStatisticsPopup()
{
    stopAllSequences();
    if (object_StatisticsPopup)
        object_StatisticsPopup->setActive(false);
}

bool jStatisticsManager::isActive() const { return object_StatisticsPopup && object_StatisticsPopup->activeSelf(); }

void jStatisticsManager::clickedButton_Close()
{
    jSoundManager::playSFX("button");
    hideStatisticsPopup();
}

void jStatisticsManager::refreshStatisticsPopup()
{
    refreshRecords();
    refreshGold();
    refreshIncome();
}

void jStatisticsManager::setValue(Row row, std::vector<std::string> forms)
{
    // A row past the end of the list, or one whose text is null, is skipped, and the other rows
    // are still filled.
    if (static_cast<std::size_t>(row) < text_Values.size() && text_Values[row])
        text_Values[row]->setForms(std::move(forms));
}

void jStatisticsManager::refreshRecords()
{
    // Whole minutes only: 7384 seconds give 123 minutes, shown as 2 hours and 03 minutes, with the
    // last 4 seconds dropped.
    const int64_t minutes = jStatistics::playSeconds() / SECONDS_PER_MINUTE;
    setValue(Row_PlayTime,
             Format::forms("{0:N0}시간 {1:D2}분", minutes / MINUTES_PER_HOUR, minutes % MINUTES_PER_HOUR));
    setValue(Row_Doughs, Format::forms("{0:N0}개", jStatistics::doughsMade()));
    setValue(Row_Taps, Format::forms("{0:N0}번", jStatistics::taps()));
}

void jStatisticsManager::refreshGold()
{
    setValue(Row_GoldTotal, goldForms(jStatistics::totalGold()));
    setValue(Row_GoldDough, goldForms(jStatistics::gold(GoldSource::Type_Dough)));
    setValue(Row_GoldFactory, goldForms(jStatistics::gold(GoldSource::Type_Factory)));
    setValue(Row_GoldOffline, goldForms(jStatistics::gold(GoldSource::Type_Offline)));
    setValue(Row_GoldMission, goldForms(jStatistics::gold(GoldSource::Type_Mission)));
    setValue(Row_GoldFund, goldForms(jStatistics::gold(GoldSource::Type_Fund)));
    setValue(Row_GoldRecycle, goldForms(jStatistics::gold(GoldSource::Type_Recycle)));
    setValue(Row_GoldShop, goldForms(jStatistics::gold(GoldSource::Type_Shop)));
}

void jStatisticsManager::refreshIncome()
{
    const jIncomeBreakdown parts = jIncomeBreakdown::current();
    setValue(Row_PriceFacility, percentForms(parts.facilityPercent));
    setValue(Row_PriceSkill, percentForms(parts.skillPercent));
    setValue(Row_PriceFloor, percentForms(parts.floorPercent));
    setValue(Row_Booster, factorForms(parts.booster, Format::format("{0:N1}", jIncomeBreakdown::BOOSTER_PRICE_FACTOR)));
    // What a dough sells for against its plain price: the percents, then the booster on top.
    setValue(Row_DoughValue, Format::forms("{0:N0}%", parts.price(100)));
    setValue(Row_SpeedFacility, percentForms(parts.speedFacilityPercent));
    setValue(Row_SpeedStyle, percentForms(parts.tableStylePercent));
    const std::string buff = std::to_string(jIncomeBreakdown::BUFF_FACTOR);
    setValue(Row_BuffSupply, factorForms(parts.supplyBuff, buff));
    setValue(Row_BuffProduct, factorForms(parts.productBuff, buff));
    setValue(Row_BuffSale, factorForms(parts.saleBuff, buff));
    setValue(Row_TablesWorking, Format::forms("{0:N0} / {1:N0}개", parts.tablesWorking(), parts.tablesBought));
}

Sequence jStatisticsManager::playRefresh()
{
    while (isActive()) {
        co_await waitSeconds(REFRESH_SECONDS);
        // Checked again because the page may have closed during the wait. The loop then ends by
        // itself, even if the object was hidden without hideStatisticsPopup.
        if (isActive())
            refreshStatisticsPopup();
    }
}
