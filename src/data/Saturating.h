#pragma once
// Integer sums and products that stop at the type's limits instead of overflowing.
#include <cmath>
#include <cstdint>
#include <limits>

class Saturating {
public:
    template <class T>
    static T add(T a, T b)
    {
        T sum{};
        if (__builtin_add_overflow(a, b, &sum))
            return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
        return sum;
    }

    template <class T>
    static T multiply(T a, T b)
    {
        T product{};
        if (__builtin_mul_overflow(a, b, &product))
            return (a < 0) == (b < 0) ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
        return product;
    }

    // Truncates toward zero, saturating where a float leaves the int64 range (and 0 for not-a-number).
    static int64_t truncatedToInt64(float value)
    {
        constexpr float limit = 9.2233720e18f; // 2^63
        if (std::isnan(value))
            return 0;
        if (value >= limit)
            return std::numeric_limits<int64_t>::max();
        if (value <= -limit)
            return std::numeric_limits<int64_t>::min();
        return static_cast<int64_t>(value);
    }
};
