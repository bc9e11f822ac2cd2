#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace rt {

// A 24-bit RGB colour.
struct Color
{
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    friend constexpr bool operator==(Color, Color) = default;
};

// Components above 255 count as 255 (and below 0 as 0).
constexpr Color rtcRgb(int red, int green, int blue)
{
    const auto clamp = [](int c) { return static_cast<std::uint8_t>(std::clamp(c, 0, 255)); };
    return Color{clamp(red), clamp(green), clamp(blue)};
}

// How well two colours read against each other, from 1 (not at all) to 21 (black on white), as
// the accessibility guidelines measure it; text wants 4.5 or more.
inline double contrastRatio(Color a, Color b)
{
    const auto luminance = [](Color c) {
        const auto linear = [](int component) {
            const double v = component / 255.0;
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.red) + 0.7152 * linear(c.green) + 0.0722 * linear(c.blue);
    };
    const double first = luminance(a), second = luminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

// What text needs against what lies around it.
inline constexpr double kReadableContrast = 4.5;

} // namespace rt
