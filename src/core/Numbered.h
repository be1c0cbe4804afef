#pragma once
// Lookups by the game's 1-based numbers (table n, product n, …) into 0-based lists, bounds-checked.
#include <cstddef>
#include <cstdint>
#include <vector>

class Numbered {
public:
    static bool contains(std::size_t size, int32_t number)
    {
        return number >= 1 && static_cast<std::size_t>(number) <= size;
    }

    template <class List>
    static bool contains(const List& list, int32_t number)
    {
        return contains(list.size(), number);
    }

    // The element numbered `number`, or null when the list has none.
    template <class List>
    static auto* find(List& list, int32_t number)
    {
        return contains(list, number) ? &list[position(number)] : nullptr;
    }

    // The element numbered `number`, or `fallback`.
    template <class List, class T>
    static auto valueOr(const List& list, int32_t number, T fallback)
    {
        return contains(list, number) ? static_cast<T>(list[position(number)]) : fallback;
    }

    static std::size_t position(int32_t number) { return static_cast<std::size_t>(number - 1); }
};
