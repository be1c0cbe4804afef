/*
 * Gives every changeable static of the class its launch value again, leaving the constants alone.
 */
#include "core/jUserDefine.h"

void jUserDefine::resetRunState()
{
    // These values repeat the initialisers in the header, so a new field or a changed default
    // there needs the same line here; some are not zero, such as BOOSTER_DURATION at 5.
    INIT_START = false;
    IS_TUTORIAL = false;
    TUTORIAL_INDEX = 0;
    BOOSTER_IS_USING = false;
    BUFF_IS_USING_SUPPLY = false;
    BUFF_IS_USING_PRODUCT = false;
    BUFF_IS_USING_SALE = false;
    CONSECUTIVELY_AUTO_PRODUCT = 0;
    IS_VIDEOADS_PAUSE = false;
    USE_BGM = true;
    USE_SFX = true;
    USE_PUSH = true;
    USER_EXP_CURRENT = 0;
    USER_EXP_MAX = 0;
    INTERIOR_TILE_INDEX = 1;
    INTERIOR_TABLE_INDEX = 1;
    PET_CAT = false;
    PET_DOG = false;
    PET_HEDGEHOG = false;
    MISSION_INDEX = {};
    MISSION_REQEUST = {};
    MISSION_PROGRESS = {};
    MISSION_EXTRA = {};
    ADD_MISSION_REWARD = 0;
    ADD_FUND_REWARD = 0;
    ADD_RECYCLE_RATIO = 0;
    BOOSTER_DURATION = 5;
    CLICK_EARNING_EXP = 2;
    ADD_CONVEYOR_SPEED_SUPPLY = 0;
    ADD_CONVEYOR_SPEED_SALE = 0;
    ADD_SUPPLY_COUNT = 0;
}
