/*
 * Feeds synthetic SDL events into a real window on the dummy video driver and checks what reaches
 * Input. Helpers push events onto SDL's queue; frame() has the window poll and translate them,
 * then makes them readable as the current frame's input, so assertions come after frame(). On the
 * 360 × 640 window, pixel (x, y) is layout ((x - 180) × 2, (320 - y) × 2). The last test checks
 * the window's renderer instead, through a saved picture.
 */
#include "platform/sdl/SdlWindow.h"

#include "SdlTestSupport.h"

#include <gtest/gtest.h>

namespace {

using Kind = PointerEvent::Kind;

// A real window on SDL's dummy video driver, resized to 360 × 640: half a pixel per layout unit.
class DummyWindow : public ::testing::Test {
protected:
    // Order matters: polling drains the events caused by opening and resizing, the renderer then
    // takes up the new output size, and beginFrame() leaves the test a fresh frame.
    void SetUp() override
    {
        sdltest::useDummyDrivers();
        window_ = SdlWindow::open(1280.0f);
        ASSERT_TRUE(window_);
        SDL_SetWindowSize(window_->sdlWindow(), 360, 640);
        window_->pollEvents(input_);
        window_->renderer().refreshOutputSize();
        input_.beginFrame();
    }

    // SDL_PushEvent copies the event, so the callers' local variables may go out of scope. It
    // returns 1 when the event was queued and 0 when a filter dropped it.
    void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); }

    void mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT)
    {
        SDL_Event event{};
        event.type = type;
        // SDL_Event is a union, so the coordinates must go into the member that belongs to the
        // event type.
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = x;
            event.motion.y = y;
        } else {
            event.button.x = x;
            event.button.y = y;
            event.button.button = button;
        }
        push(event);
    }

    void windowEvent(SDL_WindowEventID id)
    {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = id;
        // Names the window under test, as a real window event would.
        event.window.windowID = SDL_GetWindowID(window_->sdlWindow());
        push(event);
    }

    void key(SDL_Scancode code, bool repeat = false)
    {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.scancode = code;
        event.key.repeat = repeat;
        push(event);
    }

    // Polls, then makes what arrived this frame's input.
    bool frame()
    {
        bool open = window_->pollEvents(input_);
        input_.beginFrame();
        return open;
    }

    std::unique_ptr<SdlWindow> window_;
    Input input_;
};

TEST(SdlWindowDisplay, AvailableOnlyWithAUsableVideoDriver)
{
    sdltest::useDummyDrivers();
    EXPECT_TRUE(SdlWindow::displayAvailable());
    // Copied into a string because the pointer refers to the environment, which the next line
    // changes.
    std::string saved = SDL_getenv("SDL_VIDEODRIVER");
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    EXPECT_FALSE(SdlWindow::displayAvailable());
    EXPECT_EQ(SdlWindow::open(1280.0f), nullptr);
    // Needed for the tests that follow: useDummyDrivers() keeps a value that is already set, so
    // the bad driver name would stay.
    setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
}

TEST_F(DummyWindow, OpensPortraitWithTheGamesTitle)
{
    EXPECT_STREQ(SDL_GetWindowTitle(window_->sdlWindow()), "반죽 공장");
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    EXPECT_TRUE(SDL_GetWindowFlags(window_->sdlWindow()) & SDL_WINDOW_RESIZABLE);
    // The layout size stays 720 × 1280 although the window has half as many pixels each way.
    EXPECT_EQ(window_->renderer().layoutSize(), (Vec2{720, 1280}));
}

TEST_F(DummyWindow, MousePressesArriveInLayoutUnits)
{
    mouse(SDL_MOUSEBUTTONDOWN, 180, 320);
    // The button is held here, so the motion counts as a drag; without a press it would be dropped
    // as hovering. Pixel (0, 0) gives (0 - 180) × 2 = -360 and (320 - 0) × 2 = 640.
    mouse(SDL_MOUSEMOTION, 0, 0);
    mouse(SDL_MOUSEBUTTONUP, 360, 640);
    ASSERT_TRUE(frame());
    const auto& events = input_.pointerEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, Kind::Down);
    EXPECT_EQ(events[0].position, (Vec2{0, 0}));
    EXPECT_EQ(events[1].kind, Kind::Move);
    EXPECT_EQ(events[1].position, (Vec2{-360, 640}));
    EXPECT_EQ(events[2].kind, Kind::Up);
    EXPECT_EQ(events[2].position, (Vec2{360, -640}));
}

TEST_F(DummyWindow, LetterboxedWindowMapsThroughTheBars)
{
    // 720 × 640: the layout is 360 pixels wide, centred, with 180-pixel bars.
    SDL_SetWindowSize(window_->sdlWindow(), 720, 640);
    // Lets the window handle the resize before any press is mapped; frame() also starts a new
    // input frame.
    frame();
    mouse(SDL_MOUSEBUTTONDOWN, 360, 320);
    mouse(SDL_MOUSEBUTTONUP, 180, 0);
    frame();
    ASSERT_EQ(input_.pointerEvents().size(), 2u);
    EXPECT_EQ(input_.pointerEvents()[0].position, (Vec2{0, 0}));
    // Pixel x = 180 is where the left bar ends: (180 - 360) × 2 = -360, the layout's left edge.
    EXPECT_EQ(input_.pointerEvents()[1].position, (Vec2{-360, 640}));
}

TEST_F(DummyWindow, IgnoresHoverOtherButtonsAndTouchCopies)
{
    mouse(SDL_MOUSEMOTION, 10, 10);
    mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT);
    SDL_Event fromTouch{};
    fromTouch.type = SDL_MOUSEBUTTONDOWN;
    // SDL also reports touches as mouse events under this id; accepting them would count each tap
    // twice.
    fromTouch.button.which = SDL_TOUCH_MOUSEID;
    fromTouch.button.button = SDL_BUTTON_LEFT;
    push(fromTouch);
    frame();
    EXPECT_TRUE(input_.pointerEvents().empty());
}

TEST_F(DummyWindow, FirstFingerLeadsTouches)
{
    // SDL gives finger positions as shares of the window from 0 to 1, so 0.5 is pixel 180 across
    // and 320 down, the layout's centre.
    auto finger = [&](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = id;
        event.tfinger.x = x;
        event.tfinger.y = y;
        push(event);
    };
    finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
    // The second finger lands while the first is down, so its two events are dropped and three of
    // the five remain.
    finger(SDL_FINGERDOWN, 2, 0.0f, 0.0f);
    finger(SDL_FINGERMOTION, 2, 0.1f, 0.1f);
    finger(SDL_FINGERMOTION, 1, 0.0f, 0.0f);
    finger(SDL_FINGERUP, 1, 1.0f, 1.0f);
    frame();
    const auto& events = input_.pointerEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, Kind::Down);
    EXPECT_EQ(events[0].position, (Vec2{0, 0}));
    EXPECT_EQ(events[1].position, (Vec2{-360, 640}));
    EXPECT_EQ(events[2].kind, Kind::Up);
    EXPECT_EQ(events[2].position, (Vec2{360, -640}));
}

TEST_F(DummyWindow, BackKeys)
{
    struct Case {
        SDL_Scancode code;
        bool repeat;
        bool back;
    };
    // Each key gets a frame of its own, so an earlier press cannot answer for a later one. A held
    // Escape repeats, and those repeats must not go back again.
    for (Case c : {Case{SDL_SCANCODE_ESCAPE, false, true}, Case{SDL_SCANCODE_BACKSPACE, false, true},
                   Case{SDL_SCANCODE_AC_BACK, false, true}, Case{SDL_SCANCODE_ESCAPE, true, false},
                   Case{SDL_SCANCODE_A, false, false}}) {
        key(c.code, c.repeat);
        frame();
        EXPECT_EQ(input_.backPressed(), c.back) << SDL_GetScancodeName(c.code) << (c.repeat ? " repeated" : "");
    }
}

TEST_F(DummyWindow, PauseIsReportedOnlyOnChange)
{
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    // Losing focus already paused the game, so minimising right after it adds no second event.
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    frame();
    EXPECT_EQ(input_.pauseEvents(), (std::vector<bool>{true}));
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    frame();
    // Restoring and gaining focus together give one resume, and the focus loss after them gives a
    // new pause; both changes are kept in order within one frame.
    EXPECT_EQ(input_.pauseEvents(), (std::vector<bool>{false, true}));
}

TEST_F(DummyWindow, QuitEndsPollingAfterTheOtherEvents)
{
    mouse(SDL_MOUSEBUTTONDOWN, 180, 320);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    // Polling returns false for the quit, yet the press queued before it still reaches the input.
    EXPECT_FALSE(frame());
    EXPECT_EQ(input_.pointerEvents().size(), 1u);
}

TEST_F(DummyWindow, ScreenshotShowsTheLastFrame)
{
    sdltest::TempDir dir;
    SdlRenderer& renderer = window_->renderer();
    renderer.beginFrame({10, 200, 30, 255});
    renderer.drawImage(nullptr, {{0, 0}, {100, 100}}, {250, 0, 0, 255}, {}, nullptr);
    renderer.endFrame();
    // Written after endFrame(), so the finished frame has to remain readable from the window's
    // renderer.
    ASSERT_TRUE(renderer.writePng(dir.file("window.png")));
    sdltest::Picture picture(dir.file("window.png"));
    ASSERT_EQ(picture.width(), 360);
    EXPECT_EQ(picture.at(10, 10), (Color{10, 200, 30, 255}));
    // The rect covers pixels 155–205 × 295–345 around this centre, while (10, 10) lies well
    // outside and shows the clear colour.
    EXPECT_EQ(picture.at(180, 320), (Color{250, 0, 0, 255}));
}

}
