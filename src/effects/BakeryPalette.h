/*
 * Holds named colours as compile-time constants and derives further shades from them without
 * keeping any state. Darkening, lightening and outlining all end in the same linear blend, so
 * range handling and rounding are settled in one place.
 */
#pragma once
// The one palette every painted sprite draws from: warm bakery colours and the mixes between them.
#include "engine/Color.h"

#include <algorithm>
#include <cmath>

class BakeryPalette {
public:
    static constexpr Color CREAM = Color::rgb(0xFFF4E0);
    static constexpr Color DOUGH = Color::rgb(0xF6D7A7);
    static constexpr Color CRUST = Color::rgb(0xC98B4F);
    static constexpr Color CARAMEL = Color::rgb(0xE3A35E);
    static constexpr Color COCOA = Color::rgb(0x6B4226);
    static constexpr Color CHOCOLATE = Color::rgb(0x87522F);
    static constexpr Color INK = Color::rgb(0x4A2C1A);
    static constexpr Color BERRY = Color::rgb(0xE86A5B);
    static constexpr Color STRAWBERRY = Color::rgb(0xF59CAB);
    static constexpr Color BUTTER = Color::rgb(0xF4D737);
    static constexpr Color HONEY = Color::rgb(0xF2B33D);
    static constexpr Color MINT = Color::rgb(0x7CC6A4);
    static constexpr Color MATCHA = Color::rgb(0x9DBF5E);
    static constexpr Color SKY = Color::rgb(0x8EC5E8);
    static constexpr Color BLUEBERRY = Color::rgb(0x6E86D6);
    static constexpr Color LAVENDER = Color::rgb(0xB59BE0);
    static constexpr Color PLUM = Color::rgb(0x9A5A9E);
    static constexpr Color PUMPKIN = Color::rgb(0xF08A3C);
    static constexpr Color SESAME = Color::rgb(0x3F3A36);
    static constexpr Color STEEL = Color::rgb(0xB8C2CC);
    static constexpr Color WHITE = Color::rgb(0xFFFFFF);
    static constexpr Color SHADOW = Color{60, 34, 18, 72};
    static constexpr Color CLEAR = Color{0, 0, 0, 0};

    static Color mix(Color a, Color b, float t)
    {
        // An amount outside 0 to 1 would push a channel past 0 to 255, and the cast to a byte
        // would then wrap to an unrelated colour.
        t = std::clamp(t, 0.0f, 1.0f);
        auto channel = [t](uint8_t x, uint8_t y) {
            return static_cast<uint8_t>(
                std::lround(static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t));
        };
        // Alpha is blended like the colour channels, which is why the shading helpers give their
        // target the alpha of `c`: a translucent colour stays as translucent as it was. For
        // example, the outline of HONEY has red 242 + (74 - 242) * 0.62 = 137.84, rounded to 138.
        return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), channel(a.a, b.a)};
    }
    // Towards a warm dark brown rather than black, so shadows stay in the palette.
    static Color darker(Color c, float amount) { return mix(c, Color{INK.r, INK.g, INK.b, c.a}, amount); }
    static Color lighter(Color c, float amount) { return mix(c, Color{255, 252, 240, c.a}, amount); }
    static Color alpha(Color c, float factor) { return c.withAlpha(factor); }
    // The soft outline of a body of colour `c`.
    static Color outlineOf(Color c) { return darker(c, 0.62f); }
};
