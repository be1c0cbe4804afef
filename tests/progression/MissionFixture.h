#pragma once
// The real game with its mission lines: a chosen level, table count and saved mission, and the popup's paths.
#include "core/jGameEvents.h"
#include "data/jUserData.h"
#include "data/jWallet.h"
#include "engine/Slider.h"
#include "production/TableGameFixture.h"
#include "progression/jMissionManager.h"

#include <string>
#include <tuple>
#include <vector>

// One line's mission as the save holds it.
struct SavedMission {
    int32_t state = 0;
    int32_t kind = 0;
    int32_t request = 0;
    int32_t progress = 0;
    int64_t reward = 0;
    int32_t rewardType = 2;
    int32_t extra = 0;
};

class MissionFixture : public TableGameFixture {
protected:
    static inline const std::string POPUP = "Canvas/MissionLayer/object_MissionPopup";
    static inline const std::string CONTENT = POPUP + "/Panel/Content";

    // Stopped: no material reaches a table unless a test gives it.
    Conveyors conveyors = Conveyors::Stopped;

    // Starts on a save at `level` with `tables` bought and the given missions (state 0: none saved).
    void startAt(int32_t level, int32_t tables = 1, SavedMission line1 = {}, SavedMission line2 = {})
    {
        // A first run writes the save's defaults; the test's values go over them.
        startTables(Conveyors::Stopped);
        closeGame();
        save("USER_DATA_LEVEL", level);
        save("TABLE_COUNT", tables);
        saveMission(1, line1);
        saveMission(2, line2);
        startTables(conveyors);
        audio.clearRequests();
    }

    void restart()
    {
        closeGame();
        openStore();
        startTables(conveyors);
        audio.clearRequests();
    }

    // Writes a mission under the save's own keys ("MISSION_DATA_STATE_1", ...).
    void saveMission(int line, const SavedMission& m)
    {
        if (m.state == 0)
            return;
        const std::string n = "_" + std::to_string(line);
        save("MISSION_DATA_STATE" + n, m.state);
        save("MISSION_DATA_INDEX" + n, m.kind);
        save("MISSION_DATA_REQUEST" + n, m.request);
        save("MISSION_DATA_PROGRESS" + n, m.progress);
        save("MISSION_DATA_REWARD_TYPE" + n, m.rewardType);
        save("MISSION_DATA_REWARD" + n, m.reward);
        save("MISSION_DATA_EXTRA" + n, m.extra);
    }

    // Puts a mission into a running game the way a start-up finds it in the save.
    void setMission(int line, const SavedMission& m)
    {
        jUserData* data = jUserData::instance();
        data->setMissionState(line, m.state);
        data->setMissionIndex(line, m.kind);
        data->setMissionRequest(line, m.request);
        data->setMissionProgress(line, m.progress);
        data->setMissionRewardType(line, m.rewardType);
        data->setMissionReward(line, m.reward);
        data->setMissionExtraIndex(line, m.extra);
        if (line == 1)
            mission().initMission_1();
        else
            mission().initMission_2();
    }

    SavedMission savedMission(int line) const
    {
        jUserData* data = jUserData::instance();
        return {data->getMissionState(line),      data->getMissionIndex(line),
                data->getMissionRequest(line),    data->getMissionProgress(line),
                data->getMissionReward(line),     data->getMissionRewardType(line),
                data->getMissionExtraIndex(line)};
    }

    static void report(int32_t line, int32_t kind, int32_t amount, int32_t extra)
    {
        jGameEvents::missionCounted.raise(line, kind, amount, extra);
    }

    jMissionManager& mission() const { return *game().missionManager; }
    GameObject* missionButton(int line) const { return find("Canvas/HUD/object_MissionButton_" + std::to_string(line)); }
    GameObject* badge(int line, const std::string& kind) const
    {
        return find("Canvas/HUD/object_MissionButton_" + std::to_string(line) + "/object_MissionAlert_" + kind);
    }
    GameObject* part(const std::string& name) const { return find(CONTENT + "/" + name); }
    std::string textOf(const std::string& name) const { return part(name)->getComponent<Text>()->text(); }
    bool popupOpen() const { return find(POPUP)->activeSelf(); }

    void openPopup(int line)
    {
        ASSERT_TRUE(tapOn(missionButton(line)).clicked);
        ASSERT_TRUE(popupOpen());
    }

    int64_t gold() const { return jWallet::gold(); }
    int32_t gems() const { return jWallet::gem(); }
};
