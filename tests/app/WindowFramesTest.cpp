// The window's frames, drawn only when what they show changed, are the full redraw's pixels, and drawing
// them changes nothing the game saves.
#include "app/GameApp.h"
#include "engine/DrawList.h"
#include "engine/Scene.h"
#include "platform/sdl/SdlRenderer.h"
#include "scene/SceneBuilder.h"
#include "support/HeadlessOptions.h"
#include "support/SeenOpeningSave.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr Color CLEAR{30, 20, 14, 255};
constexpr int TEN_MINUTES = 60 * 60 * 10;
// Frames between two looks: a few dozen over the run, each a comparison of whole pictures.
constexpr int LOOK_EVERY = 60 * 20;

std::string contents(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Start {
    const char* name;
    // False: no save at all, a new player under the opening story.
    bool seenOpening;
};

void PrintTo(const Start& start, std::ostream* out) { *out << start.name; }

class WindowFramesTest : public ::testing::TestWithParam<Start> {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("df-frames-" + std::to_string(::getpid()) + "-" + GetParam().name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        if (GetParam().seenOpening)
            writeSeenOpeningSave(dir / "start.db");
    }
    void TearDown() override { fs::remove_all(dir); }

    // A copy of the starting save for one run, and the game started on it.
    std::unique_ptr<GameApp> startOn(const std::string& name)
    {
        const fs::path save = dir / name;
        if (fs::exists(dir / "start.db"))
            fs::copy_file(dir / "start.db", save);
        auto app = std::make_unique<GameApp>(headlessOptions(save, 11));
        EXPECT_TRUE(app->start());
        return app;
    }

    fs::path dir;
};

TEST_P(WindowFramesTest, FramesDrawnOnlyWhenChangedAreTheFullRedrawOverTenMinutes)
{
    auto app = startOn("drawn.db");
    auto renderer = SdlRenderer::createOffscreen(720, 1280, SceneBuilder::LAYOUT_HEIGHT);
    ASSERT_TRUE(renderer);
    DrawList window(*renderer);
    int partial = 0;
    const auto look = [&](int frame) {
        window.drawScene(app->scene(), CLEAR);
        partial += window.lastRedrawnShare() < 1.0f ? 1 : 0;
        const std::vector<uint8_t> kept = renderer->offscreenPixels();
        app->scene().render(*renderer, CLEAR);
        // Not printed when they differ: a few megabytes each.
        EXPECT_TRUE(kept == renderer->offscreenPixels()) << "frame " << frame;
    };
    // Each look is followed by one a frame later, as the window draws: a few tiles, not a new picture.
    for (int frame = LOOK_EVERY; frame <= TEN_MINUTES; frame += LOOK_EVERY) {
        app->runFrames(LOOK_EVERY - 1);
        look(frame - 1);
        app->runFrames(1);
        look(frame);
    }
    if (GetParam().seenOpening)
        EXPECT_GT(partial, 0) << "the factory at work changes only some tiles a frame";
    app.reset();

    auto unseen = startOn("undrawn.db");
    unseen->runFrames(TEN_MINUTES);
    unseen.reset();
    EXPECT_EQ(contents(dir / "drawn.db"), contents(dir / "undrawn.db"));
}

INSTANTIATE_TEST_SUITE_P(Starts, WindowFramesTest,
                         ::testing::Values(Start{"NewPlayer", false}, Start{"SeenOpening", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}
