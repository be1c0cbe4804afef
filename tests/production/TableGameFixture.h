#pragma once
// The real game with its work tables on the factory floor, started on a chosen save, and short ways to them.
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/KinematicBody.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "production/jConveyorBelt.h"
#include "production/jConveyorMachine.h"
#include "production/jProductStaff.h"
#include "production/jProductTable.h"
#include "production/jSaleStaff.h"
#include "production/jSupplyStaff.h"
#include "scene/FactoryLayout.h"
#include "scene/TableSceneBuilder.h"
#include "support/GameFixture.h"
#include "ui/jToast.h"

#include <string>

class TableGameFixture : public GameFixture {
protected:
    using State = jProductTable::Table_State;
    using StaffState = jProductStaff::ProductStaff_State;

    enum class Conveyors { Running, Stopped };

    // As GameFixture::startGame, keeping the factory floor the table rows stand on. With the conveyors
    // stopped, they stand still from the frame start-up sets them going, before they have moved a box
    // or a cell: no material reaches a table and no dough is made, so the tables hold only what a test
    // gives them.
    void startTables(Conveyors conveyors = Conveyors::Running)
    {
        startGame(false);
        if (conveyors == Conveyors::Stopped) {
            ASSERT_TRUE(stepUntil([this] { return conveyorsRunning(); }, START_UP_SECONDS));
            game().pauseConveyor();
        }
        advance(START_UP_SECONDS);
        floor = game().productTables.front()->gameObject().parent();
        countToasts();
        if (conveyors != Conveyors::Stopped)
            return;
        for (const jProductTable* t : game().productTables) {
            ASSERT_EQ(t->supplyCount(), 0) << "a supply box reached table " << t->tableIndex << " before the stop";
        }
    }

    jProductTable& table(int tableIndex) const
    {
        return *game().productTables.at(static_cast<std::size_t>(tableIndex - 1));
    }
    jProductStaff& staff(int tableIndex, int slot) const
    {
        return *table(tableIndex).productStaffs.at(static_cast<std::size_t>(slot - 1));
    }
    int64_t supplyCount(int tableIndex) const { return table(tableIndex).supplyCount(); }
    int64_t saleCount(int tableIndex) const { return table(tableIndex).saleCount(); }
    static bool shown(const GameObject* object) { return object && object->activeInHierarchy(); }
    static bool shown(const Component* component) { return component && component->gameObject().activeInHierarchy(); }

    // Scrolls the factory floor, as a player's drag would, until the object stands in the middle of its window
    // (or as near as the floor's ends allow).
    void showOnFloor(const GameObject* object)
    {
        GameObject* window = find("Canvas/rect_Ingame/ScrollView_Factory");
        window->getComponent<ScrollView>()->scrollBy(window->worldRect().center.y - object->worldRect().center.y);
        step();
    }

    // Taps the middle of an object as the player would.
    TapResult tapOn(const GameObject* object)
    {
        TapResult result = scene->tap(object->worldRect().center);
        step();
        return result;
    }

    // Steps until `done` holds, at most `seconds` of game time; true when it held.
    template <class Done>
    bool stepUntil(Done done, double seconds)
    {
        for (int frame = 0; frame < static_cast<int>(seconds / FRAME) + 1; ++frame) {
            if (done())
                return true;
            step();
        }
        return done();
    }

    std::string lastToast()
    {
        GameObject* toast = find("Canvas/ToastLayer/transform_Parent_Toast/Toast/text_Toast");
        return toast ? toast->getComponent<Text>()->text() : std::string{};
    }

    // Saves values the game then starts from.
    void save(std::string_view key, const SaveValue& value) { store->save(key, value); }

    GameObject* floor = nullptr;
    int toastsShown = 0;

    // Start-up has set every segment of both conveyors moving.
    bool conveyorsRunning() const
    {
        for (const jConveyorMachine* machine : {game().conveyorMachine_Supply, game().conveyorMachine_Sale}) {
            if (!machine || machine->conveyorBeltList.empty())
                return false;
            for (const jConveyorBelt* belt : machine->conveyorBeltList)
                if (!belt->mRigidbody || belt->mRigidbody->velocity() == Vec2{})
                    return false;
        }
        return true;
    }

private:
    static constexpr double START_UP_SECONDS = 7.0;

    // Every toast the game shows builds one strip from the template; count them from here on.
    void countToasts()
    {
        jToast* toast = jToast::instance();
        Template original = toast->toastTemplate;
        toast->toastTemplate = [this, original] {
            ++toastsShown;
            return original();
        };
    }
};
