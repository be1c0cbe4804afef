#pragma once
// The welcome-back summary: what ended while the player was away, one row each with a way to it; it pays nothing.
#include "data/DeviceClockWatch.h"
#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/SequenceRunner.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class Button;
class GameObject;
class Text;
class jSupplyFactoryManager;

class jWelcomeBackManager : public Component {
public:
    // The rows, top to bottom; the factories' earning comes first.
    enum class Row { Factory, Fund, Skill, Boost, Buff };
    static constexpr std::size_t ROW_COUNT = 5;
    // While the game runs, the time it was last seen is written this often (pause and quit write it too).
    static constexpr float SEEN_SAVE_SECONDS = 60.0f;

    // What ended between the last time seen and now.
    struct Away {
        int64_t factoryEarning = 0;
        std::vector<int32_t> funds;
        int32_t skill = 0;
        bool boost = false;
        // 1 supply, 2 production, 3 sale.
        std::vector<int32_t> buffs;

        [[nodiscard]] bool anyEnded() const { return !funds.empty() || skill > 0 || boost || !buffs.empty(); }
        // Adds what `later` found, keeping each item once.
        void merge(const Away& later);
    };

    // Scene references, set by the popup's builder.
    GameObject* object_WelcomeBackPopup = nullptr;
    std::array<GameObject*, ROW_COUNT> object_Rows{};
    std::array<Text*, ROW_COUNT> text_Rows{};
    std::array<GameObject*, ROW_COUNT> object_GoButtons{};
    jSupplyFactoryManager* supplyFactoryManager = nullptr;
    // Set by the builder: sizes the popup to this many shown rows, stacked from the top with no gaps.
    std::function<void(const std::vector<GameObject*>& shownRows)> layOutRows;

    // Handed in from above: opens the popup a row leads to, and tells whether a story is playing.
    std::function<void(Row)> openRow;
    std::function<bool()> isStoryPlaying;

    // Reads from the saved end times what ended since the game was last seen, before any feature settles them,
    // and marks now as seen; a device clock set back meanwhile moves the saved ends back first.
    void noteTimeAway();
    // Shows the summary when anything ended: after the time service's answer (`serverTimeLoad`) and the factories'
    // reward it may bring, and never while a tutorial or a story runs.
    void showWhenReady(SequenceHandle serverTimeLoad);
    // The game pauses or quits: the time it was seen running is written.
    void saveLastSeen();
    void onApplicationPause(bool paused) override;

    void showWelcomeBackPopup();
    void hideWelcomeBackPopup();
    [[nodiscard]] bool isActive() const;
    [[nodiscard]] const Away& pending() const { return away_; }

    void clickedButton_Close();
    void clickedButton_Go(Row row);

    // Ended in the span (from, to]: an end at the moment last seen was already seen.
    static bool endedBetween(std::optional<DateTime> end, DateTime from, DateTime to);
    // The row's line in its number forms (one form when it holds no number); none when the row has nothing to say.
    static std::vector<std::string> rowText(Row row, const Away& away);

private:
    static Away readAway(DateTime from, DateTime to);
    Sequence playShow(SequenceHandle serverTimeLoad);
    Sequence keepLastSeen();
    [[nodiscard]] double gameTime();
    Sequence waitForFactoryReward();
    void fillRows();

    Away away_;
    DeviceClockWatch clockWatch_;
    bool watching_ = false;
    SequenceHandle show_;
    SequenceHandle keepSeen_;
};
