/*
 * Holds a colour as a plain value, opaque white by default, whose tinting methods return a new
 * colour.
 */
#pragma once
// An RGBA colour with 8 bits per channel.
#include <cstdint>
#include <optional>
#include <string_view>

struct Color {
    uint8_t r = 255, g = 255, b = 255, a = 255;

    constexpr bool operator==(const Color&) const = default;
    static constexpr Color rgb(uint32_t hex, uint8_t alpha = 255)
    {
        // Each cast keeps the low 8 bits: 0xFF8040 gives 255, 128, 64, and bits above the lowest
        // 24 are ignored.
        return {static_cast<uint8_t>(hex >> 16), static_cast<uint8_t>(hex >> 8), static_cast<uint8_t>(hex), alpha};
    }
    // "#RRGGBB" or "#RRGGBBAA".
    static std::optional<Color> parseHex(std::string_view text);
    Color withAlpha(float factor) const;
    Color multiply(Color o) const;
};
