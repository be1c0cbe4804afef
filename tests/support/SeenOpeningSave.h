#pragma once
// A new save that holds only the story flags of a player who has seen the opening story and, unless asked
// otherwise, the flags of every tutorial done, so a run of the program starts at the running factory instead of
// under the opening dialogue or a lesson.
#include "platform/sqlite/SqliteSaveStore.h"

#include <filesystem>
#include <string>
#include <vector>

inline void writeSeenOpeningSave(const std::filesystem::path& save, bool tutorialsDone = true)
{
    SqliteSaveStore store(save);
    std::vector<bool> stats(11, false);
    stats[0] = true;
    store.save("STORY_OPEN_STATS", stats);
    for (int tutorial = 1; tutorialsDone && tutorial <= 9; ++tutorial)
        store.save("USER_DATA_TUTORIAL_" + std::to_string(tutorial), true);
}
