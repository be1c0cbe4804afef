#pragma once
// Layer names as small ids, resolved once when a layer is set, so the frame compares integers.
#include <string>
#include <string_view>

class Layers {
public:
    static constexpr int DEFAULT = 0;
    // The id of a layer name, given out the first time the name is seen.
    static int id(std::string_view name);
    static const std::string& name(int id);
};
