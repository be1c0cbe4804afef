#pragma once
// The table upgrade popup: the eight lines of one table, each raised by a level for gold.
#include "data/jDataManager.h"
#include "engine/Component.h"

#include <array>
#include <cstdint>

class Animator;
class GameObject;
class ScrollView;
class Text;
class jProductTable;
class jTableUpgradeBox;
class jTableUpgradeState;

class jTableUpgradeManager : public Component {
public:
    static constexpr auto LINES = static_cast<std::size_t>(jDataManager::TABLE_UPGRADE_LINES);
    enum class Figure { Supply = 0, Production = 1, Sale = 2 };

    // Scene references, set by the popup's builder.
    GameObject* object_TableUpgrade = nullptr;
    Text* text_Title = nullptr;
    // The supply, production and sale figures.
    std::array<Animator*, 3> anim_Characters{};
    std::array<jTableUpgradeState*, LINES> upgradeStats{};
    std::array<jTableUpgradeBox*, LINES> upgradeBoxes{};
    ScrollView* scroll_UpgradeBox = nullptr;

    jProductTable* currentTable = nullptr;

    // Once at start-up, after every table is set up.
    void initTableUpgrade();
    void showTableUpgradePopup(jProductTable& table);
    void hideTableUpgradePopup();
    [[nodiscard]] bool isActive() const;
    void clickedButton_Close();
    // The box's price button has taken the price: its line rises by one level.
    void clickedButton_Upgrade(jTableUpgradeBox& box);

    // The figure a line's upgrade is shown on.
    static Figure figureOf(int32_t line);

private:
    void applyUpgrade(jProductTable& table, int32_t line, int32_t level);
    void playFigure(Figure figure);
    // The tutorial goes on when the popup opens and when line 1 is raised.
    void playStep_1_9();
    void playStep_1_11();
    // Raising line 6 of table 1 opens recycling; the recycle feature starts from here once it exists.
    void initRecycle();
};
