#pragma once
// A new save that holds only the story flags of a player who has seen the opening story, so a run of the
// program starts at the running factory instead of under the opening dialogue.
#include "platform/sqlite/SqliteSaveStore.h"

#include <filesystem>
#include <vector>

inline void writeSeenOpeningSave(const std::filesystem::path& save)
{
    SqliteSaveStore store(save);
    std::vector<bool> stats(11, false);
    stats[0] = true;
    store.save("STORY_OPEN_STATS", stats);
}
