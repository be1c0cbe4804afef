#pragma once
// Switches the staff's looping clips to their buff twins (and back) the moment a buff starts or ends.
#include <vector>

class jProductTable;

class jRecycleBuffClips {
public:
    // The staff pick the twin themselves at their next clip; a looping clip playing now is swapped at
    // once. Clips whose end hands something over (a carry, a drop) are left to finish.
    static void refresh(const std::vector<jProductTable*>& tables);
};
