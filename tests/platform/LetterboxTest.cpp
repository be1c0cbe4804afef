#include "platform/sdl/Letterbox.h"

#include <gtest/gtest.h>

namespace {

constexpr Vec2 LAYOUT{720.0f, 1280.0f};

struct FitCase {
    int width, height;
    float scale;
    int viewportX, viewportY, viewportWidth, viewportHeight;
};

void PrintTo(const FitCase& c, std::ostream* out) { *out << c.width << "x" << c.height; }

const std::vector<FitCase> FITS = {
    {720, 1280, 1.0f, 0, 0, 720, 1280}, // exact
    {360, 640, 0.5f, 0, 0, 360, 640}, // same shape, smaller
    {1080, 1280, 1.0f, 180, 0, 720, 1280}, // wider: bars left and right
    {720, 1600, 1.0f, 0, 160, 720, 1280}, // taller: bars top and bottom
    {1280, 720, 0.5625f, 437, 0, 405, 720}, // landscape window
};

class LetterboxFits : public ::testing::TestWithParam<FitCase> {};

TEST_P(LetterboxFits, ScalesUniformlyAndCentres)
{
    const FitCase& c = GetParam();
    Letterbox box(LAYOUT, c.width, c.height);
    EXPECT_FLOAT_EQ(box.scale(), c.scale);
    EXPECT_EQ(box.viewportX(), c.viewportX);
    EXPECT_EQ(box.viewportY(), c.viewportY);
    EXPECT_EQ(box.viewportWidth(), c.viewportWidth);
    EXPECT_EQ(box.viewportHeight(), c.viewportHeight);
}

TEST_P(LetterboxFits, PointerPixelsMapBackToTheLayout)
{
    const FitCase& c = GetParam();
    Letterbox box(LAYOUT, c.width, c.height);
    for (Vec2 point : {Vec2{0, 0}, Vec2{-360, 640}, Vec2{360, -640}, Vec2{123.5f, -77.25f}}) {
        Vec2 back = box.outputToLayout(box.layoutToOutput(point));
        EXPECT_NEAR(back.x, point.x, 1e-3f);
        EXPECT_NEAR(back.y, point.y, 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, LetterboxFits, ::testing::ValuesIn(FITS));

TEST(Letterbox, CornersAndCentreOfAWideOutput)
{
    Letterbox box(LAYOUT, 1080, 1280);
    // The viewport's top left pixel is the layout's top left corner; y grows upwards in the layout.
    EXPECT_EQ(box.outputToLayout({180, 0}), (Vec2{-360, 640}));
    EXPECT_EQ(box.outputToLayout({540, 640}), (Vec2{0, 0}));
    EXPECT_EQ(box.outputToLayout({900, 1280}), (Vec2{360, -640}));
    // A click in the left bar lies outside the layout.
    EXPECT_LT(box.outputToLayout({10, 640}).x, -360.0f);
}

TEST(Letterbox, RectToViewportIgnoresMirroring)
{
    Letterbox box(LAYOUT, 360, 640);
    PixelRect r = box.rectToViewport({-100, 200}, {-80, 40});
    EXPECT_FLOAT_EQ(r.x, 110.0f);
    EXPECT_FLOAT_EQ(r.y, 210.0f);
    EXPECT_FLOAT_EQ(r.w, 40.0f);
    EXPECT_FLOAT_EQ(r.h, 20.0f);
}

TEST(Letterbox, EmptyOutputHasNoViewport)
{
    Letterbox box(LAYOUT, 0, 0);
    EXPECT_EQ(box.viewportWidth(), 0);
    EXPECT_FLOAT_EQ(box.scale(), 1.0f);
}

}
