#pragma once
// Game-wide constants, shop lists, shared refusal messages, run-time flags and mirrors of saved values.
#include <array>
#include <cstdint>
#include <string>

class jUserDefine {
public:
    // Run-time flags, never saved.
    static inline bool INIT_START = false;
    static inline bool IS_TUTORIAL = false;
    static inline int32_t TUTORIAL_INDEX = 0;
    static inline bool BOOSTER_IS_USING = false;
    static inline bool BUFF_IS_USING_SUPPLY = false;
    static inline bool BUFF_IS_USING_PRODUCT = false;
    static inline bool BUFF_IS_USING_SALE = false;
    static inline int32_t CONSECUTIVELY_AUTO_PRODUCT = 0;
    // When the server-time load starts while this is set, the load is skipped and the flag cleared.
    static inline bool IS_VIDEOADS_PAUSE = false;

    // Mirrors of saved values, filled at start-up.
    static inline bool USE_BGM = true;
    static inline bool USE_SFX = true;
    static inline bool USE_PUSH = true;
    static inline int32_t USER_EXP_CURRENT = 0;
    static inline int32_t USER_EXP_MAX = 0;
    static inline int32_t INTERIOR_TILE_INDEX = 1;
    static inline int32_t INTERIOR_TABLE_INDEX = 1;
    static inline bool PET_CAT = false;
    static inline bool PET_DOG = false;
    static inline bool PET_HEDGEHOG = false;
    static inline std::array<int32_t, 2> MISSION_INDEX{};
    static inline std::array<int32_t, 2> MISSION_REQEUST{};
    static inline std::array<int32_t, 2> MISSION_PROGRESS{};
    static inline std::array<int32_t, 2> MISSION_EXTRA{};

    // Skill effects, rewritten whenever the skill levels change.
    static inline int32_t ADD_MISSION_REWARD = 0;
    static inline int32_t ADD_FUND_REWARD = 0;
    static inline int32_t ADD_RECYCLE_RATIO = 0;
    static inline int32_t BOOSTER_DURATION = 5;
    static inline int32_t CLICK_EARNING_EXP = 2;
    static inline int32_t ADD_CONVEYOR_SPEED_SUPPLY = 0;
    static inline int32_t ADD_CONVEYOR_SPEED_SALE = 0;
    static inline int32_t ADD_SUPPLY_COUNT = 0;

    // The levels that open the features.
    static constexpr int32_t LEVEL_OPENS_SKILLS = 2;
    static constexpr int32_t LEVEL_OPENS_MISSION_1 = 3;
    static constexpr int32_t LEVEL_OPENS_BOOSTER = 4;
    static constexpr int32_t LEVEL_OPENS_FUND = 6;
    static constexpr int32_t LEVEL_OPENS_MISSION_2 = 10;
    static constexpr int32_t LEVEL_OPENS_SUPPLY_FACTORY = 15;
    // The dog carries this much more dough to the sale conveyor.
    static constexpr int32_t PET_DOG_SALE_BONUS = 4;

    // Production workers per table, and pets.
    static constexpr int32_t STAFF_SLOTS = 4;
    static constexpr int32_t PET_COUNT = 3;

    // Tuning constants.
    static constexpr int32_t USER_EXP_INIT_VALUE = 40;
    static constexpr float SALE_ITEM_PRICE_FACTOR = 1.8f;
    static constexpr float SALE_ITEM_COST_FACTOR = 2.5f;
    static constexpr int32_t PROPERTY_IMMEDIATELY_COMPLETE_COST = 20;
    static constexpr int32_t INTERIOR_TILE_COST = 30;
    static constexpr int32_t INTERIOR_TABLE_COST = 30;
    static constexpr int32_t INTERIOR_TILE_COUNT = 4;
    static constexpr int32_t INTERIOR_TABLE_COUNT = 4;

    static inline const std::array<std::string, 3> recycleItemsName{"플라스틱 뚜껑", "캔 뚜껑", "병 뚜껑"};

    // Shop lists; prices in won.
    static constexpr std::array<int32_t, 4> SHOP_GEM_VALUE{250, 500, 1000, 2500};
    static constexpr std::array<int32_t, 4> SHOP_GEM_BONUS{0, 50, 250, 1250};
    static constexpr std::array<int32_t, 4> SHOP_GEM_COST{5900, 11000, 22000, 55000};
    static constexpr std::array<int32_t, 2> SHOP_PACKAGE_GEM{200, 500};
    static constexpr std::array<int32_t, 2> SHOP_PACKAGE_GOLD{100000, 0};
    static constexpr std::array<int32_t, 2> SHOP_PACKAGE_POINT{0, 20};
    static constexpr std::array<int32_t, 2> SHOP_PACKAGE_COST{5900, 11000};

    // Shared refusal messages.
    static inline const std::string MESSAGE_NOTENOUGH_PROPERTYPOINT = "스킬 포인트가 부족합니다.";
    static inline const std::string MESSAGE_NOTENOUGH_GOLD = "골드가 부족합니다.";
    static inline const std::string MESSAGE_NOTENOUGH_GEM = "보석이 부족합니다.";
    static inline const std::string MESSAGE_NO_ADS = "광고가 준비되지 않았습니다. 잠시 후 다시 시도해 주세요.";

    // Puts every flag and mirror back to its launch value (a new run in the same process).
    static void resetRunState();
};
