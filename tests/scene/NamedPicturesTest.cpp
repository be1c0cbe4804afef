// The scene shows the pictures the launch painted, not copies painted again while it is built.
#include "effects/SpritePainter.h"
#include "effects/jSpriteManager.h"
#include "engine/Image.h"
#include "support/GameFixture.h"

#include <set>
#include <string>
#include <vector>

namespace {

class NamedPicturesTest : public GameFixture {};

TEST_F(NamedPicturesTest, EveryNamedPictureTheSceneShowsIsTheLaunchsOwn)
{
    startGame();
    const auto* store = scene->findComponent<jSpriteManager>();
    ASSERT_TRUE(store);
    const std::vector<std::string>& names = SpritePainter::pictureNames();
    const std::set<std::string> named(names.begin(), names.end());
    std::vector<Image*> images;
    find("Canvas")->getComponentsInChildren(images, true);
    std::set<std::string> seen;
    for (const Image* image : images) {
        const SpritePtr& sprite = image->sprite();
        if (!sprite || !named.contains(sprite->name))
            continue;
        seen.insert(sprite->name);
        EXPECT_EQ(sprite.get(), store->named(sprite->name).get()) << image->gameObject().name();
    }
    // The tables' workers, timer bars and locks are among them.
    for (const char* name : {"worker_production", "worker_supply", "worker_sale", "timer_bar_fill", "lock"})
        EXPECT_TRUE(seen.contains(name)) << name;
}

}
