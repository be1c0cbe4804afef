#pragma once
// The real game with its lessons: each step's code and the control under each hole, and a player who walks a
// lesson by tapping what it shows.
#include "story/StoryFixture.h"

#include "core/jUserDefine.h"
#include "data/jWallet.h"
#include "engine/Blocker.h"
#include "engine/Input.h"
#include "engine/Text.h"
#include "production/jTableUpgradeBox.h"
#include "production/jTableUpgradeManager.h"
#include "ui/jTutorial.h"

#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace lessons {
inline const std::string OVERLAY = "Canvas/TutorialLayer/object_Tutorial";
inline const std::string FLOOR = "Canvas/rect_Ingame/ScrollView_Factory/Content/Factory";
inline const std::string UPGRADE_POPUP = "Canvas/TableUpgradeLayer/object_TableUpgrade";
inline const std::string QUESTION = "Canvas/PopupLayer/object_Popup";

// The control each waiting step's hole must hold; the step goes on when it is tapped.
inline const std::map<int, std::string> HOLE_CONTROLS = {
    {108, FLOOR + "/ProductTable_1/object_Active/button_Upgrade"},
    {110, UPGRADE_POPUP + "/Panel/Content/scroll_UpgradeBox/Content/UpgradeBox_1/object_Slot/button_Upgrade"},
    {201, "Canvas/HUD/TopBar/LevelBadge"},
    {301, "Canvas/HUD/button_Recycle"},
    {401, "Canvas/HUD/button_Fund"},
    {701, "Canvas/HUD/TabBar/button_Tab_Infra"},
    {801, "Canvas/HUD/button_SupplyFactory"},
};

// The control each pointing step's mark stands on, beside the controls under the holes.
inline const std::map<int, std::string> POINTED_CONTROLS = {
    {501, "Canvas/HUD/object_MissionButton_1"},
    {601, "Canvas/HUD/object_MissionButton_2"},
};

// Every step of every tutorial, in the order a player meets them.
inline const std::map<int, std::vector<int>> STEPS = {
    {1, {101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113}},
    {2, {201, 202}},
    {3, {301, 302, 303, 304}},
    {4, {401, 402, 403}},
    {5, {501, 502}},
    {6, {601}},
    {7, {701, 702}},
    {8, {801, 802, 803}},
    {9, {901, 902, 903, 904}},
};

// A hole may be this much larger than its control on each side.
inline constexpr float HOLE_MARGIN = 12.0f;

class TutorialFixture : public StoryFixture {
protected:
    void SetUp() override
    {
        StoryFixture::SetUp();
        tutorialsDone = false;
    }

    jTutorial& tutorial() const { return *jTutorial::instance(); }
    bool overlayShown() const { return shown(find(OVERLAY)); }
    bool complete(int index) const { return store->loadOr<bool>("USER_DATA_TUTORIAL_" + std::to_string(index), false); }
    GameObject* nextButton() const { return find(OVERLAY + "/object_Ment/object_Next"); }
    GameObject* skipButton() const { return find(OVERLAY + "/button_Skip"); }
    std::string shownMent() const { return find(OVERLAY + "/object_Ment/text_Ment")->getComponent<Text>()->text(); }

    // The gap between the four panels, read from where they stand on screen.
    Rect hole() const
    {
        const auto& panels = tutorial().rect_Space;
        return Rect::fromEdges(panels[3]->worldRect().right(), panels[2]->worldRect().top(),
                               panels[0]->worldRect().right(), panels[0]->worldRect().bottom());
    }
    bool holeOpen() const { return shown(tutorial().object_Space) && hole().size.x > 0 && hole().size.y > 0; }
    bool readyAt(int code) const
    {
        return jUserDefine::TUTORIAL_INDEX == code && (tutorial().availableNext || holeOpen());
    }

    // A tap is blocked when a panel takes it.
    bool blocked(Vec2 point) const
    {
        const TapResult tap = scene->resolveTap(point);
        return tap.handler && tap.handler->parent() == tutorial().object_Space && tap.handler->getComponent<Blocker>();
    }

    // Every point of a coarse grid outside the hole is blocked, but for the overlay's own buttons.
    void expectOnlyHoleAndButtonsTakeTaps() const
    {
        const Rect gap = holeOpen() ? hole() : Rect{};
        for (float x = -350.0f; x <= 350.0f; x += 25.0f)
            for (float y = -630.0f; y <= 630.0f; y += 25.0f) {
                const Vec2 point{x, y};
                if (gap.contains(point))
                    continue;
                const GameObject* handler = scene->resolveTap(point).handler;
                if (handler == skipButton() || handler == nextButton())
                    continue;
                ASSERT_TRUE(blocked(point))
                    << "(" << x << ", " << y << ") reaches " << (handler ? handler->path() : "nothing");
            }
    }

    // The hole holds the control, not much more, and a tap in it reaches the control.
    void expectHoleHolds(const std::string& path) const
    {
        GameObject* control = find(path);
        ASSERT_TRUE(shown(control)) << path;
        const Rect target = control->worldRect();
        const Rect gap = hole();
        EXPECT_LE(gap.left(), target.left()) << path;
        EXPECT_GE(gap.right(), target.right()) << path;
        EXPECT_LE(gap.bottom(), target.bottom()) << path;
        EXPECT_GE(gap.top(), target.top()) << path;
        EXPECT_LE(gap.size.x - target.size.x, 2 * HOLE_MARGIN) << path;
        EXPECT_LE(gap.size.y - target.size.y, 2 * HOLE_MARGIN) << path;
        EXPECT_EQ(scene->resolveTap(target.center).handler, control) << path;
    }

    // A lesson's mark stands on the control it talks about, wherever the HUD shows that control (a lesson asked
    // out of turn may point where its feature is still hidden).
    void expectMarkOn(const std::string& mark, const std::string& path) const
    {
        ASSERT_TRUE(shown(find(mark))) << mark;
        if (!shown(find(path)))
            return;
        EXPECT_TRUE(find(path)->worldRect().contains(find(mark)->worldPosition())) << mark << " is off " << path;
    }

    // No toast on screen lies over the lesson's text box, which holds its next button.
    void expectToastsClearOfBox() const
    {
        GameObject* toasts = find("Canvas/ToastLayer/transform_Parent_Toast");
        GameObject* box = find(OVERLAY + "/object_Ment");
        if (!shown(box))
            return;
        for (std::size_t i = 0; i < toasts->childCount(); ++i)
            EXPECT_FALSE(toasts->child(i)->worldRect().overlaps(box->worldRect())) << "a toast covers the lesson's box";
    }

    // Plays one tutorial to its end as a player: next where offered, else the control in the hole. Every tap the
    // step blocks is checked on a grid unless `everyTap` is false; the control tapped is always the one on top.
    void walk(int index, bool everyTap = true)
    {
        walkSteps(STEPS.at(index), everyTap);
        if (::testing::Test::HasFatalFailure())
            return;
        step();
        EXPECT_TRUE(complete(index));
        // A lesson asked meanwhile follows at once; otherwise the overlay is gone.
        if (tutorial().isLessonPending())
            return;
        EXPECT_FALSE(jUserDefine::IS_TUTORIAL);
        EXPECT_FALSE(overlayShown());
    }

    // Plays the given steps of the running lesson.
    void walkSteps(const std::vector<int>& codes, bool everyTap = true)
    {
        for (int code : codes) {
            SCOPED_TRACE("step " + std::to_string(code));
            ASSERT_TRUE(stepUntil([&] { return readyAt(code); }, 6.0));
            EXPECT_FALSE(shownMent().empty());
            if (everyTap)
                expectOnlyHoleAndButtonsTakeTaps();
            expectToastsClearOfBox();
            if (auto pointed = POINTED_CONTROLS.find(code); pointed != POINTED_CONTROLS.end())
                expectMarkOn(OVERLAY + "/object_Point", pointed->second);
            if (auto control = HOLE_CONTROLS.find(code); control != HOLE_CONTROLS.end()) {
                EXPECT_FALSE(shown(nextButton()));
                expectHoleHolds(control->second);
                expectMarkOn(OVERLAY + "/object_Finger", control->second);
                ASSERT_TRUE(tapOn(find(control->second)).clicked);
            } else {
                ASSERT_TRUE(shown(nextButton()));
                EXPECT_EQ(scene->resolveTap(nextButton()->worldRect().center).handler, nextButton());
                ASSERT_TRUE(tapOn(nextButton()).clicked);
            }
        }
    }

    void markDone(std::initializer_list<int> tutorials)
    {
        for (int index : tutorials)
            save("USER_DATA_TUTORIAL_" + std::to_string(index), true);
    }
    void markAllDoneBut(int pending)
    {
        for (int index = 1; index <= jTutorial::TUTORIAL_COUNT; ++index)
            save("USER_DATA_TUTORIAL_" + std::to_string(index), index != pending);
    }
    void levelUp()
    {
        ASSERT_TRUE(jWallet::addExp(jWallet::maxExp() - jWallet::exp()));
        step();
    }
    void tapThroughOpening()
    {
        ASSERT_TRUE(stepUntil([this] { return dialogue().isActive(); }, 8.0));
        while (dialogue().isActive()) {
            ASSERT_TRUE(stepUntil([this] { return dialogue().isNext; }, 3.0));
            tapNext();
        }
    }
};
}
