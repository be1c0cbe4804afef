#pragma once
// Integer sums and products that stop at the type's limits instead of overflowing.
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
};
