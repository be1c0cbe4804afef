/*
 * Checks what a tap on the gem button reaches while the intro cover is visible and after it has
 * faded. The tap is resolved without being carried out, and `under` tells whether the object hit
 * belongs to the cover.
 */
#include "support/GameFixture.h"

#include "engine/GameObject.h"

namespace {
class IntroTest : public GameFixture {
protected:
    // What a tap on the gem button of the HUD reaches.
    TapResult tapGemButton() const { return scene->resolveTap(find("Canvas/HUD/TopBar/button_Gem")->worldPosition()); }

    // An object counts as under itself, and a null object is under nothing.
    static bool under(const GameObject* object, const GameObject* ancestor)
    {
        for (; object; object = object->parent())
            if (object == ancestor)
                return true;
        return false;
    }
};
}

TEST_F(IntroTest, CoverTakesTapsDuringStartUpAndNoneOnceFadedOut)
{
    startGame(false);
    step();
    GameObject* intro = find("Canvas/object_Intro");
    ASSERT_NE(intro, nullptr);
    EXPECT_TRUE(under(tapGemButton().hit, intro));

    // Gives the fade at most 600 frames, so a cover that never fades fails the next assertion
    // instead of hanging.
    for (int frame = 0; frame < 60 * 10 && intro->alpha() > 0.0f; ++frame)
        step();
    ASSERT_EQ(intro->alpha(), 0.0f);
    ASSERT_EQ(find("Canvas/object_Intro"), intro);
    const TapResult tap = tapGemButton();
    EXPECT_FALSE(under(tap.hit, intro));
    EXPECT_EQ(tap.handler, find("Canvas/HUD/TopBar/button_Gem"));
}
