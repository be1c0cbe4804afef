#pragma once
// The real game with its work tables on the factory floor, started on a chosen save, and short ways to them.
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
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

    // As GameFixture::startGame, with the table rows built onto the factory floor when the scene does not
    // have them yet. The rows hang from a zero-height anchor that the floor's layout keeps at its top.
    void startTables(bool runStartUp = true)
    {
        Services::install(store.get(), &http, &audio, &shell);
        jUserDefine::resetRunState();
        jDataManager::reset();
        scene = std::make_unique<Scene>(clock, input, random);
        SceneBuilder(*scene).build();
        if (!game().productTables.empty() && game().productTables.front()) {
            floor = game().productTables.front()->gameObject().parent();
        } else {
            GameObject* content = find("Canvas/rect_Ingame/ScrollView_Factory/Content");
            floor = content->createChild("FactoryFloor");
            floor->setSize({FactoryLayout::WIDTH, 0.0f});
            TableSceneBuilder(*scene).build(floor, game());
        }
        scene->start();
        if (runStartUp)
            advance(7.0);
        countToasts();
    }

    jProductTable& table(int tableIndex) const { return *game().productTables.at(static_cast<std::size_t>(tableIndex - 1)); }
    jProductStaff& staff(int tableIndex, int slot) const
    {
        return *table(tableIndex).productStaffs.at(static_cast<std::size_t>(slot - 1));
    }
    int64_t supplyCount(int tableIndex) const { return table(tableIndex).supplyCount(); }
    int64_t saleCount(int tableIndex) const { return table(tableIndex).saleCount(); }
    static bool shown(const GameObject* object) { return object && object->activeInHierarchy(); }
    static bool shown(const Component* component) { return component && component->gameObject().activeInHierarchy(); }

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

private:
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
