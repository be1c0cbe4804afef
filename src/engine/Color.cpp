/*
 * Parses hex text into colours and derives tinted ones, rounding each scaled channel to the
 * nearest 8-bit value.
 */
#include "engine/Color.h"

#include <algorithm>
#include <cmath>

std::optional<Color> Color::parseHex(std::string_view text)
{
    if (!text.empty() && text.front() == '#')
        text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8)
        return std::nullopt;
    uint32_t value = 0;
    for (char c : text) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return std::nullopt;
        // Each digit shifts the earlier ones up four bits, so "80" becomes 8 * 16 + 0 = 128; eight
        // digits just fill the 32 bits.
        value = value * 16 + static_cast<uint32_t>(digit);
    }
    if (text.size() == 6)
        return rgb(value);
    return Color{static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8),
                 static_cast<uint8_t>(value)};
}

Color Color::withAlpha(float factor) const
{
    // A factor above 1 stops at opaque and a negative one at 0, keeping the cast below in range.
    float scaled = std::clamp(static_cast<float>(a) * factor, 0.0f, 255.0f);
    return {r, g, b, static_cast<uint8_t>(std::lround(scaled))};
}

Color Color::multiply(Color o) const
{
    // Adding 127 rounds to nearest: 100 * 101 gives 10227 / 255 = 40, not 39. Multiplying by 255
    // leaves a channel unchanged.
    auto mul = [](uint8_t x, uint8_t y) { return static_cast<uint8_t>((x * y + 127) / 255); };
    return {mul(r, o.r), mul(g, o.g), mul(b, o.b), mul(a, o.a)};
}
