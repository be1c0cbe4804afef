/*
 * Draws missions by the hundred for one line and table count, then compares the distinct offers
 * with a hand-worked list. draw() makes the offers and sorts them into gold offers, gem amounts
 * and extra indexes, and expectOffers() checks them in both directions. The draw is random, so the
 * counts must be large enough for each expected offer to turn up; lowering one can make a test
 * fail by chance. The table count is written straight into jDataManager, so a test can draw for
 * eight or twelve tables without buying them.
 */
#include "MissionFixture.h"

#include "engine/Log.h"

#include <algorithm>
#include <map>
#include <set>

namespace {
// A drawn mission as the save holds it: kind, request, gold reward (0 for gems) and extra index.
using Offer = std::tuple<int32_t, int32_t, int64_t>;

class MissionDrawTest : public MissionFixture {
protected:
    // The sets drop repeats, so gemCount keeps how often gems came up.
    struct Draws {
        std::set<Offer> gold;
        std::set<int64_t> gems;
        std::map<int32_t, std::set<int32_t>> extras;
        int gemCount = 0;
    };

    // Draws `count` missions of `line` with `tables` bought, each checked against the save and the run-time copies.
    Draws draw(int line, int32_t tables, int count)
    {
        jDataManager::tableCount = tables;
        Draws draws;
        const std::size_t at = static_cast<std::size_t>(line - 1);
        for (int i = 0; i < count; ++i) {
            // No accept or completion is needed between calls: each new offer overwrites the last
            // in the save.
            mission().initNewMission(line);
            const SavedMission m = savedMission(line);
            EXPECT_EQ(m.state, 1);
            EXPECT_EQ(m.progress, 0);
            EXPECT_EQ(jUserDefine::MISSION_INDEX[at], m.kind);
            EXPECT_EQ(jUserDefine::MISSION_REQEUST[at], m.request);
            EXPECT_EQ(jUserDefine::MISSION_PROGRESS[at], 0);
            if (m.rewardType == 1) {
                draws.gems.insert(m.reward);
                ++draws.gemCount;
                // The gem amount goes into its own set; the zero tells expectOffers() to match
                // this offer by kind and request alone.
                draws.gold.insert({m.kind, m.request, 0});
            } else {
                EXPECT_EQ(m.rewardType, 2);
                draws.gold.insert({m.kind, m.request, m.reward});
            }
            // These kinds name one table, recycle kind or buff, so their extra index has to reach
            // the run-time copy too.
            if (line == 1 && (m.kind == 2 || m.kind == 4 || m.kind == 6)) {
                EXPECT_EQ(jUserDefine::MISSION_EXTRA[0], m.extra);
                draws.extras[m.kind].insert(m.extra);
            }
        }
        return draws;
    }

    // Only the offers of `allowed` (or the same kind and request paid in gems), and every one of them.
    static void expectOffers(const Draws& draws, const std::set<Offer>& allowed)
    {
        std::set<Offer> goldSeen;
        for (const Offer& offer : draws.gold) {
            if (std::get<2>(offer) == 0) {
                const bool known = std::any_of(allowed.begin(), allowed.end(), [&](const Offer& a) {
                    return std::get<0>(a) == std::get<0>(offer) && std::get<1>(a) == std::get<1>(offer);
                });
                EXPECT_TRUE(known) << "gem offer of kind " << std::get<0>(offer) << " asks " << std::get<1>(offer);
                continue;
            }
            EXPECT_TRUE(allowed.count(offer)) << "kind " << std::get<0>(offer) << " asks " << std::get<1>(offer)
                                              << " for " << std::get<2>(offer);
            goldSeen.insert(offer);
        }
        // The loop catches offers that should not exist, and this catches missing ones. An offer
        // seen only with a gem reward still counts as missing.
        EXPECT_EQ(goldSeen, allowed);
        EXPECT_EQ(draws.gems, (std::set<int64_t>{2, 3}));
    }
};
}

TEST_F(MissionDrawTest, TheRewardFactorGrowsWithTheTablesUpToItsCap)
{
    // From two tables on the values fit trunc(n ^ (2 + (n - 2) / 10)) with the exponent held at
    // 3.2: 3 ^ 2.1 gives 10 and 12 ^ 3 gives 1,728. The cap is on the exponent, so twenty tables
    // still raise the factor, to 20 ^ 3.2 = 14,564.
    const std::vector<std::pair<int32_t, int32_t>> factors = {
        {1, 1}, {2, 4}, {3, 10}, {10, 630}, {12, 1728}, {14, 4651}, {20, 14564},
    };
    for (const auto& [tables, factor] : factors)
        EXPECT_EQ(jMissionManager::rewardFactor(tables), factor) << tables << " tables";
}

TEST_F(MissionDrawTest, OneTableOffersDoughsOrTapsForTwentyToFortyAndSmallRewards)
{
    startAt(3);
    const Draws draws = draw(1, 1, 400);
    // With a = 2, 3 or 4 the request is 10 × a and the gold is 1 × 500 × a × 1 table, so 30 doughs
    // pay 1,500.
    expectOffers(draws, {{1, 20, 1000}, {1, 30, 1500}, {1, 40, 2000}, {7, 20, 1000}, {7, 30, 1500}, {7, 40, 2000}});
    // About one in twelve pays gems.
    EXPECT_GT(draws.gemCount, 10);
    EXPECT_LT(draws.gemCount, 70);
}

TEST_F(MissionDrawTest, TwoTablesScaleEveryKindByTheTablesAndAFactorOfFour)
{
    startAt(3, 2);
    // Cleared so that the factor line looked for below comes from these draws.
    Log::clearHistory();
    const Draws draws = draw(1, 2, 900);
    // Kinds 2, 3 and 4 ask for 6, 8 and 4 times a and pay 420, 800 and 400 in place of 500: 18
    // doughs at one table give 4 × 420 × 3 × 2 = 10,080.
    expectOffers(draws, {
                            // 30 doughs with a = 3 pay 4 × 500 × 3 × 2.
                            {1, 20, 8000}, {1, 30, 12000}, {1, 40, 16000},
                            {2, 12, 6720}, {2, 18, 10080}, {2, 24, 13440},
                            {3, 16, 12800}, {3, 24, 19200}, {3, 32, 25600},
                            {4, 8, 6400}, {4, 12, 9600}, {4, 16, 12800},
                            {5, 2, 8000}, {5, 3, 12000}, {5, 4, 16000},
                            {6, 1, 4000}, {6, 2, 8000},
                            {7, 20, 8000}, {7, 30, 12000}, {7, 40, 16000},
                        });
    // A bought table, a recycle kind, a buff.
    EXPECT_EQ(draws.extras.at(2), (std::set<int32_t>{1, 2}));
    EXPECT_EQ(draws.extras.at(4), (std::set<int32_t>{1, 2, 3}));
    EXPECT_EQ(draws.extras.at(6), (std::set<int32_t>{1, 2, 3}));
    const auto& lines = Log::history();
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [](const std::string& l) { return l.find("rewardFactor 4") != std::string::npos; }),
              lines.end());
}

TEST_F(MissionDrawTest, BuffRequestsGrowByOneForEveryFourTables)
{
    startAt(3);
    const Draws draws = draw(1, 8, 900);
    // F = trunc(8 ^ 2.6) = 222; a + 8 / 4 buffs.
    std::set<Offer> buffs;
    for (const Offer& offer : draws.gold)
        if ((std::get<0>(offer) == 5 || std::get<0>(offer) == 6) && std::get<2>(offer) != 0)
            buffs.insert(offer);
    // Buff gold follows the request, not the table count: four buffs pay 222 × 500 × 4 × 2 =
    // 888,000. At two tables both readings give the same sum, so the eight tables here tell them
    // apart.
    EXPECT_EQ(buffs, (std::set<Offer>{{5, 4, 888000}, {5, 5, 1110000}, {5, 6, 1332000}, {6, 3, 666000},
                                      {6, 4, 888000}}));
    EXPECT_EQ(draws.extras.at(2), (std::set<int32_t>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(MissionDrawTest, TheSecondLineAsksForOneActionOrTwoBoostersAndPaysByTheFactor)
{
    startAt(10);
    const Draws two = draw(2, 2, 300);
    std::set<Offer> allowed;
    // Each kind has a fixed request and can pay any of three rewards, 4 × 2,000 × 6, 7 or 8;
    // neither the request nor the table count enters the sum.
    for (const auto& [kind, request] : std::vector<std::pair<int32_t, int32_t>>{{1, 1}, {2, 2}, {3, 1}})
        for (int64_t reward : {48000, 56000, 64000})
            allowed.insert({kind, request, reward});
    expectOffers(two, allowed);

    // Twelve tables: 1,728 × 2,000 × 6 … 8.
    const Draws twelve = draw(2, 12, 100);
    // Only the three amounts are compared, so far fewer draws are enough than for the nine full
    // offers above.
    std::set<int64_t> rewards;
    for (const Offer& offer : twelve.gold)
        if (std::get<2>(offer) != 0)
            rewards.insert(std::get<2>(offer));
    EXPECT_EQ(rewards, (std::set<int64_t>{20736000, 24192000, 27648000}));
}

TEST_F(MissionDrawTest, ANewOfferShowsTheNewBadgeAndNeverCounts)
{
    // Accepted with progress equal to the request, so the line starts out complete.
    startAt(3, 1, {2, 1, 20, 20, 1000});
    EXPECT_TRUE(shown(badge(1, "Complete")));
    mission().initNewMission(1);
    EXPECT_TRUE(shown(badge(1, "New")));
    EXPECT_FALSE(shown(badge(1, "Complete")));
    // The kind is drawn, so it is read back to make the report match; otherwise a wrong kind could
    // explain the zero.
    const int32_t kind = savedMission(1).kind;
    report(1, kind, 5, 1);
    EXPECT_EQ(savedMission(1).progress, 0) << "an offer counts only once accepted";
}
