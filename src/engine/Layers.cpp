#include "engine/Layers.h"

#include <deque>

namespace {
// A deque, so the names handed out stay where they are as layers are added.
std::deque<std::string>& names()
{
    static std::deque<std::string> list{"Default"};
    return list;
}
}

int Layers::id(std::string_view name)
{
    auto& list = names();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == name)
            return static_cast<int>(i);
    list.emplace_back(name);
    return static_cast<int>(list.size() - 1);
}

const std::string& Layers::name(int id)
{
    const auto& list = names();
    return id >= 0 && static_cast<std::size_t>(id) < list.size() ? list[static_cast<std::size_t>(id)] : list.front();
}
